#pragma once
// Shared pieces of the calendar tests: a calendar on a pinned "now".

#include "controls/Quarvel.AdvancedButton.h"
#include "dataviews/Quarvel.AdvancedCalendar.h"

#include "framework/Clock.h"
#include "framework/DateUtils.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace CalendarTest {

inline fw::TDateTime At(int Y, int M, int D, int H = 0, int N = 0)
{
    return fw::EncodeDateTime(Y, M, D, H, N, 0, 0);
}

/// Now is Wednesday 5 June 2024, 10:00 and moves with the manual clock; the calendar is built
/// after the clock is pinned.
class CalendarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClockBase = fw::TClock::Now();
        fw::SetNowProvider([this] { return NowValue + (fw::TClock::Now() - ClockBase) / 86400000.0; });
        Calendar = std::make_unique<Quarvel::TQuarvelAdvancedCalendar>(nullptr);
    }
    void TearDown() override
    {
        Calendar.reset();
        fw::SetNowProvider(nullptr);
    }

    fw::TDateTime NowValue = At(2024, 6, 5, 10);
    double ClockBase = 0;
    std::unique_ptr<Quarvel::TQuarvelAdvancedCalendar> Calendar;
};

// Runs Python with Script over Arguments; false when Python or a module it imports is missing.
inline bool RunPython(const QString& Script, const QStringList& Arguments, QString& Output)
{
    // The Debian packages the checks need install into the system's interpreter, which an
    // interpreter earlier on PATH does not see.
    QString Python = QStandardPaths::findExecutable(QStringLiteral("python3"), { QStringLiteral("/usr/bin") });
    if (Python.isEmpty())
        Python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (Python.isEmpty())
        return false;
    QProcess Process;
    Process.start(Python, QStringList { QStringLiteral("-c"), Script } + Arguments);
    Process.waitForFinished(20000);
    Output = QString::fromUtf8(Process.readAllStandardOutput()).trimmed();
    const QString Errors = QString::fromUtf8(Process.readAllStandardError());
    if (Errors.contains(QLatin1String("ModuleNotFoundError")))
        return false;
    EXPECT_EQ(Process.exitCode(), 0) << Errors.toStdString();
    return true;
}

} // namespace CalendarTest
