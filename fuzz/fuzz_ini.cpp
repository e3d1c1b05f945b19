// Reads arbitrary bytes as an INI file, queries it and writes it back: the written file must
// read back with the same values.
#include "core/inifile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orv::IniFile ini;
    if (!ini.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    orv::IniFile again;
    if (!again.Parse(ini.Serialize()))
        std::abort();
    for (const QString& section : ini.Sections()) {
        for (const QString& key : ini.ReadSection(section)) {
            const QString value = ini.ReadString(section, key, QString());
            if (again.ReadString(section, key, QStringLiteral("\x01missing")) != value)
                std::abort();
            ini.ReadInteger(section, key, 0);
            ini.WriteString(section, key, value);
        }
    }
    return 0;
}
