/*
 * Keeps one running instance per key. Start tries a lock file; the instance that gets it listens
 * on a local socket in the same folder, and any other start connects there, sends one hand-over
 * message carrying its file name and reports HandedOver. acceptConnection buffers each
 * connection's bytes, decodes them with DecodeHandOver and emits ActivationRequested once a whole
 * message has arrived. The message is a four-byte magic, a four-byte big-endian length and the
 * UTF-8 name.
 */
#include "shell/singleinstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orv {

namespace {

const QByteArray kMagic = QByteArrayLiteral("ORV1");
// Four bytes of magic plus the four-byte length.
constexpr int kHeaderSize = 8;
// A client that sends nothing useful is dropped after this long.
constexpr int kClientTimeoutMs = 5000;

} // namespace

QByteArray EncodeHandOver(const QString& fileName)
{
    QByteArray name = fileName.toUtf8();
    // A name longer than kMaxHandOverName bytes is sent as empty rather than cut, so every encoded
    // message decodes; a 70000-byte name goes out with length 0.
    if (name.size() > kMaxHandOverName)
        name.clear();
    QByteArray out = kMagic;
    char length[4];
    qToBigEndian(quint32(name.size()), length);
    out.append(length, 4);
    out.append(name);
    return out;
}

HandOverParse DecodeHandOver(const QByteArray& bytes, QString& fileName)
{
    // Only as much of the magic as has arrived is compared, so a partial but correct prefix gives
    // NeedMore while any wrong byte gives Invalid at once.
    const qsizetype magicPart = std::min<qsizetype>(bytes.size(), kMagic.size());
    if (bytes.left(magicPart) != kMagic.left(magicPart))
        return HandOverParse::Invalid;
    if (bytes.size() < kHeaderSize)
        return HandOverParse::NeedMore;
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + 4);
    // The length is checked before waiting for the name, so a claimed huge length is refused
    // without buffering it.
    if (length > quint32(kMaxHandOverName))
        return HandOverParse::Invalid;
    if (bytes.size() < kHeaderSize + qsizetype(length))
        return HandOverParse::NeedMore;
    // Bytes beyond the one message make it Invalid: a connection carries exactly one message.
    if (bytes.size() > kHeaderSize + qsizetype(length))
        return HandOverParse::Invalid;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name =
        utf8.decode(QByteArrayView(bytes.constData() + kHeaderSize, qsizetype(length)));
    // Bad UTF-8 or an embedded NUL is refused; fileName is written only on Complete.
    if (utf8.hasError() || name.contains(QChar(0)))
        return HandOverParse::Invalid;
    fileName = name;
    return HandOverParse::Complete;
}

QString SingleInstance::DefaultKey()
{
    // The program's file name and, on Unix, the user id are appended, so other users and other
    // program files get their own lock and socket.
    QString key = QStringLiteral("orvanel");
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!program.isEmpty())
        key += u'-' + program;
#ifdef Q_OS_UNIX
    key += u'-' + QString::number(::getuid());
#endif
    return key;
}

SingleInstance::SingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent), m_key(key), m_folder(folder)
{
    // An empty folder falls back to the runtime location, then to the temporary folder.
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (m_folder.isEmpty())
        m_folder = QDir::tempPath();
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::ServerName() const
{
    return QDir(m_folder).filePath(m_key + QStringLiteral(".socket"));
}

SingleInstance::Role SingleInstance::Start(const QString& fileName, int timeoutMs)
{
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(m_key + QStringLiteral(".lock")));
    // The lock is held as long as the program runs: never stale by age, only when its process
    // is gone (which QLockFile checks by process id).
    m_lock->setStaleLockTime(0);
    // tryLock(0) does not wait: the lock is either free now or held by a running instance.
    if (m_lock->tryLock(0)) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left behind by a crashed instance would block listen().
        QLocalServer::removeServer(ServerName());
        if (!m_server->listen(ServerName())) {
            m_error = m_server->errorString();
            return Role::Failed;
        }
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
        return Role::Primary;
    }
    // A start that lost the lock keeps no lock object.
    m_lock.reset();

    // The running instance may be starting up and not listen yet: retry until the deadline.
    const QString absolute =
        fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
    const QByteArray message = EncodeHandOver(absolute);
    QDeadlineTimer deadline(timeoutMs);
    QString lastError;
    // The wait never drops below 1 ms, so an expired deadline never becomes Qt's -1, which waits
    // forever.
    const auto remaining = [&deadline] {
        return int(std::max<qint64>(deadline.remainingTime(), 1));
    };
    do {
        QLocalSocket socket;
        socket.connectToServer(ServerName());
        // Each connection attempt waits at most 500 ms, then pauses 50 ms before the next until
        // the deadline passes.
        if (!socket.waitForConnected(std::min(remaining(), 500))) {
            lastError = socket.errorString();
            QThread::msleep(50);
            continue;
        }
        // Once connected the message is sent only once: a retry could open the file twice.
        socket.write(message);
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(remaining())) {
        }
        // The running instance closes the connection when it has taken the message.
        if (socket.bytesToWrite() == 0 && (socket.state() == QLocalSocket::UnconnectedState ||
                                           socket.waitForDisconnected(remaining())))
            return Role::HandedOver;
        lastError = socket.errorString();
        break;
    } while (!deadline.hasExpired());
    m_error = QStringLiteral("Another instance is running but does not answer: %1").arg(lastError);
    return Role::Failed;
}

void SingleInstance::acceptConnection()
{
    // Takes every pending connection, since one newConnection signal may stand for several.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Each connection gets its own buffer, kept alive by the lambda that reads into it.
        auto buffer = std::make_shared<QByteArray>();
        QPointer<QLocalSocket> guard(socket);
        // Any connection is aborted after kClientTimeoutMs; the QPointer skips the abort when the
        // socket is already gone.
        QTimer::singleShot(kClientTimeoutMs, socket, [guard] {
            if (guard)
                guard->abort();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            // Reads only up to one byte more than the longest valid message, so the buffer stays
            // bounded and any surplus byte is decoded as Invalid.
            buffer->append(socket->read(kHeaderSize + kMaxHandOverName + 1 - buffer->size()));
            QString fileName;
            switch (DecodeHandOver(*buffer, fileName)) {
            case HandOverParse::NeedMore:
                return;
            case HandOverParse::Invalid:
                socket->abort();
                return;
            case HandOverParse::Complete:
                // The connection is closed before the signal is emitted; the sender waits for this
                // close to report HandedOver.
                socket->disconnectFromServer();
                emit ActivationRequested(fileName);
                return;
            }
        });
    }
}

void SingleInstance::RaiseWindow(QWidget* window)
{
    if (!window)
        return;
    // Clears only the minimised bit and adds active, keeping other state bits such as maximised.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace orv
