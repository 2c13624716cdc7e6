// The entity records read from real files, counted by kind, against the
// counts of an independent reader (ezdxf, run through python3).

#include "dxf/CDxfFile.h"
#include "dxf/DxfModel.h"
#include "dxf/DxfModelReader.h"

#include "platform/MessageRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Prints tab-separated "FILE <path> READ|UNREADABLE" and "COUNT <scope>
// <kind> <n>" lines. The scope "ENTITIES" is model space plus the active
// paper space (what the ENTITIES section holds); "BLOCK <NAME>" is one block,
// name in upper case. ezdxf folds VERTEX/SEQEND into their POLYLINE and
// ATTRIB/SEQEND into their INSERT, so they are counted back out of those.
constexpr char kCountScript[] = R"(
import sys
from collections import Counter
import ezdxf

def add(counts, entity):
    kind = entity.dxftype()
    counts[kind] += 1
    if kind == 'POLYLINE':
        counts['VERTEX'] += len(entity.vertices)
        counts['SEQEND'] += 1
    elif kind == 'INSERT' and len(entity.attribs):
        counts['ATTRIB'] += len(entity.attribs)
        counts['SEQEND'] += 1

for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        print('FILE', path, 'UNREADABLE', sep='\t')
        continue
    print('FILE', path, 'READ', sep='\t')
    scopes = {'ENTITIES': Counter()}
    for layout in (doc.modelspace(), doc.layouts.active_layout()):
        for e in layout:
            add(scopes['ENTITIES'], e)
    for block in doc.blocks:
        name = block.name.upper()
        if name in ('*MODEL_SPACE', '*PAPER_SPACE'):
            continue
        scopes.setdefault('BLOCK ' + name, Counter())
        for e in block:
            add(scopes['BLOCK ' + name], e)
    for scope, counts in scopes.items():
        for kind, n in sorted(counts.items()):
            print('COUNT', scope, kind, n, sep='\t')
)";

const QStringList kEntityKinds = {"LINE",   "RAY",     "XLINE",     "POLYLINE", "VERTEX", "SEQEND",
                                  "LWPOLYLINE", "CIRCLE", "ARC",    "ELLIPSE",  "SPLINE", "TEXT",
                                  "MTEXT",  "TOLERANCE", "ATTDEF",  "ATTRIB",   "POINT",  "INSERT",
                                  "DIMENSION", "LEADER", "HATCH",   "TRACE",    "SOLID"};

// Scope -> kind -> count.
using Counts = QMap<QString, QMap<QString, int>>;

bool IsLayoutBlock(const QString& name)
{
    const QString upper = name.toUpper();
    // R12 files name the layout blocks with '$', which ezdxf renames to '*'.
    return upper == QLatin1String("*MODEL_SPACE") || upper == QLatin1String("*PAPER_SPACE") ||
           upper == QLatin1String("$MODEL_SPACE") || upper == QLatin1String("$PAPER_SPACE");
}

Counts CountModel(const DxfModel& model)
{
    Counts counts;
    QMap<QString, int>& top = counts[QStringLiteral("ENTITIES")];
    for (const auto& entity : model.entities) {
        ++top[entity->GetEntityType()];
    }
    for (const auto& [name, entities] : model.blockEntities) {
        if (IsLayoutBlock(name)) {
            continue;
        }
        QMap<QString, int>& block = counts[QStringLiteral("BLOCK ") + name.toUpper()];
        for (const auto& entity : entities) {
            ++block[entity->GetEntityType()];
        }
    }
    return counts;
}

// The python3 that has ezdxf (Debian installs it for /usr/bin/python3), or empty.
QString PythonWithEzdxf()
{
    for (const QString& program : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(program, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
            return program;
        }
    }
    return {};
}

// File name -> counts; files ezdxf cannot read are absent.
QMap<QString, Counts> ReferenceCounts(const QString& python, const QDir& folder, const QStringList& names)
{
    QStringList arguments = {QStringLiteral("-c"), QString::fromLatin1(kCountScript)};
    for (const QString& name : names) {
        arguments.append(folder.filePath(name));
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    process.setProcessEnvironment(environment);
    process.start(python, arguments);
    QMap<QString, Counts> result;
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        return result;
    }
    QString current;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList words = line.split(QLatin1Char('\t'));
        if (words.size() == 3 && words[0] == QLatin1String("FILE")) {
            current = words[2] == QLatin1String("READ") ? QFileInfo(words[1]).fileName() : QString();
            if (!current.isEmpty()) {
                result[current];
            }
        } else if (words.size() == 4 && words[0] == QLatin1String("COUNT") && !current.isEmpty()) {
            result[current][words[1]][words[2]] = words[3].toInt();
        }
    }
    return result;
}

}  // namespace

TEST(DxfEntitySamples, EntityCountsByKindMatchAnIndependentReader)
{
    const QDir folder(QStringLiteral(VRD_SAMPLES_DIR "/dxf"));
    if (!folder.exists()) {
        GTEST_SKIP() << "sample folder missing: " << VRD_SAMPLES_DIR;
    }
    const QString python = PythonWithEzdxf();
    if (python.isEmpty()) {
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    }
    const QStringList names = folder.entryList({"*.dxf", "*.DXF"}, QDir::Files, QDir::Name);
    const QMap<QString, Counts> reference = ReferenceCounts(python, folder, names);
    ASSERT_FALSE(reference.isEmpty()) << "ezdxf read no sample";
    int compared = 0;
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        MessageRecorder recorder;
        CDxfFile stream(&file);
        DxfModel model;
        const ReadOutcome read = DxfModelReader(stream, model).Read();
        if (stream.IsBinaryDxf() || !reference.contains(name)) {
            continue;   // refused by us, or unreadable for the reference
        }
        ASSERT_EQ(read, ReadOutcome::read) << name.toStdString();
        const Counts ours = CountModel(model);
        const Counts& theirs = reference[name];
        // Every scope we read; blocks that ezdxf adds on loading (the arrow
        // blocks of R13 files) are not in the file and are not compared, and
        // empty blocks that it drops (unused layouts) have nothing to compare.
        for (auto scope = ours.cbegin(); scope != ours.cend(); ++scope) {
            if (scope.value().isEmpty()) {
                continue;
            }
            ASSERT_TRUE(theirs.contains(scope.key())) << name.toStdString() << ": " << scope.key().toStdString();
            for (const QString& kind : kEntityKinds) {
                EXPECT_EQ(scope.value().value(kind), theirs[scope.key()].value(kind))
                    << name.toStdString() << ": " << scope.key().toStdString() << " " << kind.toStdString();
            }
        }
        ++compared;
    }
    EXPECT_GE(compared, 20);
}
