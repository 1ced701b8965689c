// Settings: save and load 10,000 keys in three levels (10 groups of 10 sections of 100 keys, every
// other value a string, the rest integers) with our store, with QSettings writing an INI file and
// with QJsonDocument, on the same data in the same run. Compare Ours/Qt* of the same operation for
// the ratio.

#include "media/JQZ.SettingsStore.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

namespace {

constexpr int KeyCount = 10000;

struct TKey {
    QString Group, Section, Name;
};

// The list is built on the first call and kept until the process ends, so later calls only return
// the reference. Position encodes the path: index 4321 gives group4, section3, key21. MakeJson
// relies on this order when it computes indexes.
const std::vector<TKey>& Keys()
{
    static const std::vector<TKey> List = [] {
        std::vector<TKey> Result;
        for (int I = 0; I < KeyCount; ++I)
            Result.push_back({ QString("group%1").arg(I / 1000), QString("section%1").arg(I / 100 % 10),
                QString("key%1").arg(I % 100) });
        return Result;
    }();
    return List;
}

QString TextValue(int I)
{
    return QString("value number %1").arg(I);
}

// One directory serves all the benchmarks, and QTemporaryDir deletes it with its contents when the
// static is destroyed at exit. Files therefore outlive the benchmark that wrote them, which is why
// each one uses its own file name.
const QTemporaryDir& Scratch()
{
    static const QTemporaryDir Dir;
    return Dir;
}

void FillStore(Quarvel::TSettingsStore& Store)
{
    for (int I = 0; I < KeyCount; ++I) {
        const TKey& K = Keys()[I];
        const QString Path = K.Group + u'.' + K.Section + u'.' + K.Name;
        if (I % 2 == 0)
            Store.WriteString(Path, TextValue(I));
        else
            Store.WriteInteger(Path, I);
    }
}

// QSettings takes a slash as its group separator, where FillStore joins the same three parts with
// dots. The value rule must stay the same in both and in MakeJson, or the timings would no longer
// cover equal data.
void FillSettings(QSettings& Settings)
{
    for (int I = 0; I < KeyCount; ++I) {
        const TKey& K = Keys()[I];
        const QString Path = K.Group + u'/' + K.Section + u'/' + K.Name;
        // Both branches are wrapped in QVariant because the conditional operator needs one common
        // type for a string and an integer.
        Settings.setValue(Path, I % 2 == 0 ? QVariant(TextValue(I)) : QVariant(I));
    }
}

// Builds from the inside out: insert stores the object as it is at that moment, so a section must
// be full before it goes into its group, and a group before it goes into the root.
QJsonObject MakeJson()
{
    QJsonObject Root;
    for (int G = 0; G < 10; ++G) {
        QJsonObject Group;
        for (int S = 0; S < 10; ++S) {
            QJsonObject Section;
            for (int N = 0; N < 100; ++N) {
                // Reverses the split made in Keys: group 4, section 3, key 21 gives 4321, an odd
                // index and so an integer value.
                const int I = G * 1000 + S * 100 + N;
                Section.insert(Keys()[I].Name, I % 2 == 0 ? QJsonValue(TextValue(I)) : QJsonValue(I));
            }
            Group.insert(Keys()[G * 1000 + S * 100].Section, Section);
        }
        Root.insert(Keys()[G * 1000].Group, Group);
    }
    return Root;
}

void BM_SettingsSave_Ours(benchmark::State& State)
{
    Quarvel::TSettingsStore Store(nullptr);
    // Filled once ahead of the loop, so the timing covers SaveToFile alone.
    FillStore(Store);
    const QString Path = Scratch().filePath("ours.settings");
    for (auto _ : State)
        Store.SaveToFile(Path);
}
BENCHMARK(BM_SettingsSave_Ours)->Unit(benchmark::kMillisecond);

void BM_SettingsLoad_Ours(benchmark::State& State)
{
    const QString Path = Scratch().filePath("ours.settings");
    {
        // Writes its own input, so the load also works when a benchmark filter leaves the save
        // benchmark out.
        Quarvel::TSettingsStore Store(nullptr);
        FillStore(Store);
        Store.SaveToFile(Path);
    }
    for (auto _ : State) {
        Quarvel::TSettingsStore Store(nullptr);
        Store.LoadFromFile(Path);
        benchmark::DoNotOptimize(Store.HasValue("group9.section9.key99"));
    }
}
BENCHMARK(BM_SettingsLoad_Ours)->Unit(benchmark::kMillisecond);

void BM_SettingsSave_QtIni(benchmark::State& State)
{
    const QString Path = Scratch().filePath("qt.ini");
    for (auto _ : State) {
        State.PauseTiming();
        // The old file must go before QSettings opens the path, since sync merges with what is
        // already on disk.
        QFile::remove(Path);
        QSettings Settings(Path, QSettings::IniFormat);
        FillSettings(Settings);
        State.ResumeTiming();
        Settings.sync();
    }
}
BENCHMARK(BM_SettingsSave_QtIni)->Unit(benchmark::kMillisecond);

void BM_SettingsLoad_QtIni(benchmark::State& State)
{
    const QString Path = Scratch().filePath("qt.ini");
    {
        // The inner scope matters: the destructor writes the pending values, and the file has to
        // be complete before the loop copies it.
        QSettings Settings(Path, QSettings::IniFormat);
        FillSettings(Settings);
    }
    // QSettings keeps the files it has parsed in a process-wide cache, so every pass reads a copy
    // it has not seen yet; it parses a section only when asked for it, so every key is asked for.
    int Pass = 0;
    for (auto _ : State) {
        State.PauseTiming();
        const QString Copy = Scratch().filePath(QString("qt-%1.ini").arg(++Pass));
        QFile::copy(Path, Copy);
        State.ResumeTiming();
        QSettings Settings(Copy, QSettings::IniFormat);
        benchmark::DoNotOptimize(Settings.allKeys().size());
    }
}
BENCHMARK(BM_SettingsLoad_QtIni)->Unit(benchmark::kMillisecond);

void BM_SettingsSave_QtJson(benchmark::State& State)
{
    const QJsonObject Root = MakeJson();
    const QString Path = Scratch().filePath("qt.json");
    for (auto _ : State) {
        // The file closes at the end of each pass, so flushing its buffer counts towards the time,
        // as does turning the tree into text.
        QFile File(Path);
        File.open(QIODevice::WriteOnly);
        File.write(QJsonDocument(Root).toJson(QJsonDocument::Compact));
    }
}
BENCHMARK(BM_SettingsSave_QtJson)->Unit(benchmark::kMillisecond);

void BM_SettingsLoad_QtJson(benchmark::State& State)
{
    const QString Path = Scratch().filePath("qt.json");
    {
        // Leaving this scope closes the file and flushes it, so that the first pass reads the
        // whole text.
        QFile File(Path);
        File.open(QIODevice::WriteOnly);
        File.write(QJsonDocument(MakeJson()).toJson(QJsonDocument::Compact));
    }
    for (auto _ : State) {
        QFile File(Path);
        File.open(QIODevice::ReadOnly);
        const QJsonDocument Document = QJsonDocument::fromJson(File.readAll());
        benchmark::DoNotOptimize(Document.object().contains("group9"));
    }
}
BENCHMARK(BM_SettingsLoad_QtJson)->Unit(benchmark::kMillisecond);

} // namespace
