#pragma once
// One running Orvanel per user. The first start takes a lock file and listens on a local
// socket; a later start finds the lock taken, hands its command-line file (made absolute) to
// the running one over the socket and ends. The running one raises its window and opens the
// file.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QLocalServer;
class QLocalSocket;
class QWidget;

namespace orv {

// The hand-over message: "ORV1", the length of the file name as four bytes (big-endian), the
// file name in UTF-8 (may be empty).
QByteArray EncodeHandOver(const QString& fileName);
enum class HandOverParse { NeedMore, Complete, Invalid };
// Reads one message from the bytes received so far.
HandOverParse DecodeHandOver(const QByteArray& bytes, QString& fileName);
constexpr int kMaxHandOverName = 64 * 1024;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Role { Primary, HandedOver, Failed };

    // `key` names the instance (one per user and program); `folder` holds the lock file and
    // the socket (the user's runtime folder when empty).
    explicit SingleInstance(const QString& key = DefaultKey(), const QString& folder = QString(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running instance, or hands `fileName` to the running one. Failed: another
    // instance holds the lock but could not be reached within `timeoutMs`, or the socket could
    // not be opened; ErrorString() tells why.
    Role Start(const QString& fileName = QString(), int timeoutMs = 3000);
    const QString& ErrorString() const { return m_error; }
    QString ServerName() const;

    static QString DefaultKey();

    // Brings a window to the front, restoring it first when it is minimised.
    static void RaiseWindow(QWidget* window);

signals:
    // A later start asked to be let in; fileName is empty when it was given none.
    void ActivationRequested(const QString& fileName);

private:
    void acceptConnection();

    QString m_key;
    QString m_folder;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace orv
