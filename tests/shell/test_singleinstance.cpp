/*
 * Tests the single-instance handshake: the message that carries a file name, a first start that
 * takes the lock and listens, and later starts that hand their file to it. It also covers a client
 * sending garbage and a lock holder that never answers. Second starts run in their own thread
 * while this thread runs the first instance's events, because all of them share one process.
 */
#include "shell/singleinstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

TEST(HandOverMessage, DecodesOnlyWholeWellFormedMessages)
{
    // A path with a non-ASCII letter must come back unchanged, and an empty name decodes as
    // Complete and empty.
    const QByteArray full = EncodeHandOver(QString::fromUtf8("/home/u/D\xC3\xA9"
                                                             "c.qvf"));
    QString name;
    EXPECT_EQ(DecodeHandOver(full, name), HandOverParse::Complete);
    EXPECT_EQ(name, QString::fromUtf8("/home/u/D\xC3\xA9"
                                      "c.qvf"));
    EXPECT_EQ(DecodeHandOver(EncodeHandOver(QString()), name), HandOverParse::Complete);
    EXPECT_TRUE(name.isEmpty());

    // A length beyond what the decoder accepts must be Invalid at once, not NeedMore, so the
    // reader does not wait for it.
    QByteArray tooLong("ORV1\x00\x01\x00\x01", 8); // 65537 bytes announced
    struct Case
    {
        QByteArray bytes;
        HandOverParse expected;
    } cases[] = {
        {QByteArray(), HandOverParse::NeedMore},
        {"OR", HandOverParse::NeedMore},
        {full.left(7), HandOverParse::NeedMore},
        {full.left(full.size() - 1), HandOverParse::NeedMore},
        {full + "x", HandOverParse::Invalid},
        {"GET / HTTP/1.0\r\n", HandOverParse::Invalid},
        {"ORX1", HandOverParse::Invalid},
        {tooLong, HandOverParse::Invalid},
        {QByteArray("ORV1\x00\x00\x00\x01\x00", 9), HandOverParse::Invalid},
    };
    // Each case prints its bytes in hex when it fails.
    for (const Case& c : cases)
        EXPECT_EQ(DecodeHandOver(c.bytes, name), c.expected) << c.bytes.toHex().toStdString();
}

namespace {

// A second start runs in a thread of its own, as it would in a process of its own, while the
// first instance's event loop runs here.
SingleInstance::Role StartSecond(const QString& key, const QString& folder, const QString& file,
                                 int timeoutMs = 3000)
{
    // Written by the thread and read only after the thread has finished, so the lambda's reference
    // to it stays valid.
    SingleInstance::Role role = SingleInstance::Role::Failed;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance second(key, folder);
        role = second.Start(file, timeoutMs);
    }));
    thread->start();
    // Waiting in 5 ms steps while processing events lets the first instance's server answer; a
    // plain wait would block that event loop and leave the second start waiting until its timeout.
    while (!thread->wait(5))
        QCoreApplication::processEvents();
    return role;
}

} // namespace

TEST(SingleInstance, SecondStartHandsItsFileToTheFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = std::make_unique<SingleInstance>("orv-test", dir.path());
    ASSERT_EQ(first->Start(), SingleInstance::Role::Primary) << first->ErrorString().toStdString();
    QSignalSpy spy(first.get(), &SingleInstance::ActivationRequested);

    EXPECT_EQ(StartSecond("orv-test", dir.path(), "Dec1997.qvf"), SingleInstance::Role::HandedOver);
    // The signal may already have come while events were processed in StartSecond; otherwise wait
    // up to two seconds.
    ASSERT_TRUE(spy.count() == 1 || spy.wait(2000));
    // Made absolute by the second start: the first one runs in another folder.
    EXPECT_EQ(spy.at(0).at(0).toString(), QDir::current().absoluteFilePath("Dec1997.qvf"));

    // An empty file name is still handed over and arrives as an empty string.
    EXPECT_EQ(StartSecond("orv-test", dir.path(), QString()), SingleInstance::Role::HandedOver);
    ASSERT_TRUE(spy.count() == 2 || spy.wait(2000));
    EXPECT_EQ(spy.at(1).at(0).toString(), QString());

    // Once the first instance has ended, the next start runs on its own.
    first.reset();
    SingleInstance next("orv-test", dir.path());
    EXPECT_EQ(next.Start(), SingleInstance::Role::Primary);
}

TEST(SingleInstance, GarbageFromALocalClientIsDropped)
{
    QTemporaryDir dir;
    SingleInstance first("orv-test", dir.path());
    ASSERT_EQ(first.Start(), SingleInstance::Role::Primary);
    QSignalSpy spy(&first, &SingleInstance::ActivationRequested);

    QLocalSocket intruder;
    intruder.connectToServer(first.ServerName());
    ASSERT_TRUE(intruder.waitForConnected(1000));
    intruder.write("GET / HTTP/1.0\r\n\r\n");
    intruder.flush();
    // Up to 100 rounds of events and 10 ms waits for the server to close the connection.
    for (int i = 0; i < 100 && intruder.state() != QLocalSocket::UnconnectedState; ++i) {
        QCoreApplication::processEvents();
        intruder.waitForDisconnected(10);
    }
    EXPECT_EQ(intruder.state(), QLocalSocket::UnconnectedState) << "the server hung up";
    EXPECT_EQ(spy.count(), 0);

    // After the garbage, a proper hand-over still arrives.
    EXPECT_EQ(StartSecond("orv-test", dir.path(), "/tmp/a.qvf"), SingleInstance::Role::HandedOver);
    ASSERT_TRUE(spy.count() == 1 || spy.wait(2000));
    EXPECT_EQ(spy.at(0).at(0).toString(), "/tmp/a.qvf");
}

TEST(SingleInstance, AnInstanceThatDoesNotAnswerIsReportedNotWaitedForForever)
{
    QTemporaryDir dir;
    // The lock is held (by this process) but nobody listens on the socket.
    QLockFile lock(QDir(dir.path()).filePath("orv-test.lock"));
    ASSERT_TRUE(lock.tryLock(0));
    SingleInstance second("orv-test", dir.path());
    QElapsedTimer timer;
    timer.start();
    // With a 300 ms timeout Start fails with a message instead of waiting, well inside the
    // three-second bound.
    EXPECT_EQ(second.Start("x.qvf", 300), SingleInstance::Role::Failed);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(second.ErrorString().isEmpty());
}

TEST(SingleInstance, RaisingRestoresAMinimisedWindow)
{
    QWidget window;
    window.showMinimized();
    // RaiseWindow must take the window out of its minimised state and leave it visible.
    SingleInstance::RaiseWindow(&window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}
