#pragma once
#include <QString>

namespace orv::test {

// Path of a file under tests/data.
inline QString DataPath(const QString& relative)
{
    return QString::fromLocal8Bit(qgetenv("ORV_TEST_DATA")) + QLatin1Char('/') + relative;
}

} // namespace orv::test
