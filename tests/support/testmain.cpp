// The main of every test binary: a QApplication on the offscreen platform, so model and
// widget tests alike have fonts and can paint without a display. Every change a test makes to
// a document is checked: a change that touches what it did not name fails the test.
#include "surface/change.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    orv::DocumentChange::setChecking(
        [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); });
    return RUN_ALL_TESTS();
}
