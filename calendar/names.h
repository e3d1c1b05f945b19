#pragma once
// Month and day names: the five fixed languages the properties dialog offers, and the
// system's long names.
#include <QString>
#include <array>
#include <optional>

namespace orv {

enum class Language { English, German, French, Italian, Spanish };
constexpr int kLanguageCount = 5;

struct PageNames
{
    std::array<QString, 12> months; // January first
    std::array<QString, 7> days;    // Sunday first
};

const PageNames& LanguageNames(Language language);
std::optional<Language> LanguageFromName(const QString& name); // "english", "german", ...
// The long names of the user's locale; English where the locale gives none.
PageNames SystemLongNames();

} // namespace orv
