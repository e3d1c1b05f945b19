#pragma once
#include <QString>

namespace orv::test {

// Path of a file under tests/data (ORV_TEST_DATA in the environment names another folder).
inline QString DataPath(const QString& relative)
{
    QString folder = QString::fromLocal8Bit(qgetenv("ORV_TEST_DATA"));
#ifdef ORV_TEST_DATA_DIR
    if (folder.isEmpty())
        folder = QStringLiteral(ORV_TEST_DATA_DIR);
#endif
    return folder + QLatin1Char('/') + relative;
}

} // namespace orv::test
