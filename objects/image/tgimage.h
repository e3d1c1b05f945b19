#pragma once
// The image object: one picture (a bitmap or a metafile) stretched over its rectangle, with an
// optional thin black frame. With AutoSize it takes the picture's own size times the zoom.
#include "objects/image/tpicture.h"
#include "objects/label/labeltypes.h"
#include "surface/tggraphiccontrol.h"

#include <QAction>
#include <QImage>
#include <QString>
#include <functional>

namespace orv {

// What the image browser hands back on OK.
struct TImageChoice
{
    bool fileChosen = false; // false: OK without a selected file (nothing changes)
    TPicture picture;
    bool stretch = true;
    bool autoSize = false;
    QString error; // set when the chosen file could not be read (the browser said so)
};

class TGImage : public TGGraphicControl
{
    Q_OBJECT
public:
    explicit TGImage(QObject* owner = nullptr);

    QByteArray ClassName() const override { return QByteArrayLiteral("TGImage"); }

    // --- published properties, in stream order -------------------------------------------
    bool AutoSize() const { return m_autoSize; }
    // Also sets Stretch to the opposite; the object takes its picture's size at once.
    void SetAutoSize(bool v);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle v);
    const TPicture& Picture() const { return m_picture; }
    // Takes a copy of the picture; then PictureChanged.
    void SetPicture(const TPicture& picture);
    bool Stretch() const { return m_stretch; }
    // Also sets AutoSize to the opposite; the size follows at the next move, resize or
    // picture change.
    void SetStretch(bool v);

    // The picture's change step: bounds (AutoSize), opacity, repaint.
    void PictureChanged();
    // True when a bitmap picture covers the object exactly, so nothing behind it shows.
    bool Opaque() const { return m_opaque; }

    // The "Load Image From Disk" command: the browser, then the chosen picture with the chosen
    // Stretch and AutoSize; a file that could not be read leaves the picture as it was.
    void LoadImageFromDisk();

    // --- page object protocol -------------------------------------------------------------
    void BoundsChanged() override;
    void PopupOpening() override;
    void Paint(QPainter& painter) override;
    // Metafiles stay vector on paper, bitmaps are stored losslessly.
    void PrintTo(TBaseReport* report, double offsetXInches, double offsetYInches) override;
    void Loaded() override;
    void StateRestored() override;
    void EditNewObject() override;
    const TStreamProperties& StreamProperties() const override;

    // The picture as the page shows it: the picture stretched over the object (a bitmap on
    // white, a metafile on transparent pixels, a white box with a black frame when empty), the
    // border when set; `pixelRatio` device pixels a pixel.
    QImage RenderContent(qreal pixelRatio = 1.0) const;

    // The image browser, installed by the user interface: runs it modally, starting from the
    // object's Stretch and AutoSize; false when cancelled.
    static std::function<bool(TGImage& image, TImageChoice& choice)> BrowseHook;

    QAction* BorderMenuItem() const { return m_borderItem; }
    QAction* StretchMenuItem() const { return m_stretchItem; }
    QAction* AutoSizeMenuItem() const { return m_autoSizeItem; }

private:
    bool m_autoSize = false;
    TBorderStyle m_borderStyle = bsNone;
    TPicture m_picture;
    bool m_stretch = true;
    bool m_opaque = false;
    bool m_inBounds = false;

    QAction* m_borderItem = nullptr;
    QAction* m_stretchItem = nullptr;
    QAction* m_autoSizeItem = nullptr;
};

// Registers "TGImage" with the object stream and as the object of the image tool.
void RegisterImageClasses();

} // namespace orv
