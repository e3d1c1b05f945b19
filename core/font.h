#pragma once
// A font as the page and its objects keep it: name, pixel height (negative = character
// height), style set and colour. The size in points follows from the height at the page
// resolution of 96 pixels per inch, as it does for the fonts stored in documents.
#include "core/colors.h"

#include <QFont>
#include <QString>
#include <functional>

namespace orv {

constexpr int kPagePPI = 96;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// The style set of a QFont (bold, italic, underline, strike-out).
TFontStyles StylesOf(const QFont& font);

// Rounds a × b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

class TFont
{
public:
    TFont() = default;
    TFont(const QString& name, int size, TFontStyles style = 0, TColor color = clBlack);

    const QString& Name() const { return m_name; }
    int Height() const { return m_height; }
    int Size() const;
    TFontStyles Style() const { return m_style; }
    TColor Color() const { return m_color; }
    bool Bold() const { return m_style & fsBold; }
    bool Italic() const { return m_style & fsItalic; }
    bool Underline() const { return m_style & fsUnderline; }
    bool StrikeOut() const { return m_style & fsStrikeOut; }

    void SetName(const QString& name);
    void SetHeight(int height);
    void SetSize(int points);
    void SetStyle(TFontStyles style);
    void SetColor(TColor color);

    // A font read from a record without a name takes `name`, without a change notice (an empty
    // name is not written, so it would read back as a new font's name).
    void NameIfUnnamed(const QString& name);

    // Copies name, height, style and colour; one change notice at the end.
    void Assign(const TFont& other);

    // A QFont drawn at the given point size on a 96 PPI page (pixel size = size × 96 / 72).
    static QFont MakeQFont(const QString& name, int pointSize, TFontStyles style);

    // Called after every change.
    std::function<void()> OnChange;

    bool operator==(const TFont& o) const
    {
        return m_name == o.m_name && m_height == o.m_height && m_style == o.m_style &&
               m_color == o.m_color;
    }

private:
    void changed();

    QString m_name = QStringLiteral("Arial");
    int m_height = -13;
    TFontStyles m_style = 0;
    TColor m_color = clWindowText;
};

// --- a stored font at a zoom: the one size rule for the grid, the minis and the page objects ---
//
// At zoom 1 a font is drawn at its own pixel height. At any other zoom it is drawn at its size
// in points times the zoom, truncated to whole points. A font given by its cell height (a positive
// height, a negative size) is drawn at the size of that height. Sizes from a damaged document
// are held to what the rasteriser can draw: at most kMaxDrawnFontPoints points, at least 1 pixel.
constexpr int kMaxDrawnFontPoints = 1500;

// The whole points a font is drawn at at `zoom`: records that keep points (the grid's drawing
// record, paper) take these.
int ZoomedPoints(const TFont& font, double zoom);
// The QFont a font is drawn with at `zoom` in page pixels.
QFont ZoomedCanvasFont(const TFont& font, double zoom);

// --- fonts in font dialogs: a dialog works in families the system has and in whole points ---

// What a font dialog starts from: the family the system draws the font with (a dialog knows
// no other names), its size in points and its styles.
QFont FontDialogPreset(const TFont& font);
// The font a dialog's choice gives. What the user left as the preset showed it keeps the exact
// value of `before`: its name (drawn with another family) and its pixel height (which whole
// points may not express). So OK without a change changes nothing.
TFont FontFromDialog(const QFont& chosen, TColor color, const TFont& before);

} // namespace orv
