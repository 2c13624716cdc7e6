// The heap is tuned inside the process: nothing is added to the
// environment that the programs it starts inherit, and the process does not
// start itself again.

#include "platform/HeapTuning.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(HeapTuning, TheProcessGoesOnAndAChildGetsTheEnvironmentUnchanged)
{
    const QStringList before = QProcessEnvironment::systemEnvironment().toStringList();
    const pid_t self = getpid();
    HeapTuning::TuneHeap();
    EXPECT_EQ(getpid(), self);
    EXPECT_EQ(QProcessEnvironment::systemEnvironment().toStringList(), before);
    QProcess child;
    child.start(QStringLiteral("/usr/bin/env"), {});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString environment = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_FALSE(environment.contains(QStringLiteral("glibc.malloc.hugetlb")));
    EXPECT_FALSE(environment.contains(QStringLiteral("VRD_HEAP")));
}

}  // namespace
