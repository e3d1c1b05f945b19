#pragma once
// The four stream operations on page objects: writing the selection or one object to the
// clipboard file, reading the clipboard file back onto a surface, and cloning through memory.
#include <QList>
#include <QString>

class QIODevice;
class QObject;

namespace orv {

class PageDocument;
class TGGraphicControl;

class TGLabelObjectFiler
{
public:
    // The owner given to read objects.
    QObject* ReadOwner = nullptr;
    // True while ReadObjects reads its list.
    bool Pasting = false;

    // Writes the objects, in selection order, as one object list. An empty selection leaves
    // the file as it was.
    void WriteSelection(const QList<TGGraphicControl*>& selection, const QString& fileName);
    void WriteObject(const TGGraphicControl* object, const QString& fileName);
    // Reads the object list of the file onto `parent`, each object moved 15 pixels right and
    // down. A missing file reads nothing. On an error the objects read before it stay
    // (complete, with Loaded run) and the error is thrown.
    QList<TGGraphicControl*> ReadObjects(QObject* owner, PageDocument* parent,
                                         const QString& fileName);
    // Writes the object to memory and reads it back at the same place; returns the copy.
    TGGraphicControl* CloneObject(const TGGraphicControl* object, QObject* owner,
                                  PageDocument* parent);

    // The distance a paste moves each object.
    static constexpr int kPasteOffset = 15;

private:
    static void writeList(const QList<TGGraphicControl*>& objects, const QString& fileName);
    QList<TGGraphicControl*> readList(QIODevice* device, QObject* owner, PageDocument* parent,
                                      int offset);
};

} // namespace orv
