// The translation sources: every text that lupdate finds in the form and in
// the code has its English in resources/app_en.ts, and the compiled
// ":/app_en.qm" gives exactly what the file holds.
#include <QtTest/QtTest>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

const char* const window_context = "Velk_ui_mainwindow";

// Sources that show the same text in English: the nine that carry no
// translation, and the ones that have no message at all.
const QSet<QString>& untranslated_sources()
{
    static const QSet<QString> set = {
        QStringLiteral("Velk_ui_mainwindow"), QStringLiteral("canfd"), QStringLiteral("canfdbrs"),
        QStringLiteral("OK"), QStringLiteral("ILY"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("time"), QStringLiteral("中文"), QStringLiteral("English"),
        QStringLiteral("info")};
    return set;
}

struct TsMessage {
    QString translation;
    QString type;  // "", "unfinished", "vanished" or "obsolete"
};

// context -> source -> message
using TsFile = QMap<QString, QMap<QString, TsMessage>>;

bool read_ts(const QString& path, TsFile* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context, source;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                source.clear();
                message = TsMessage();
            } else if (name == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            (*out)[context][source] = message;
        }
    }
    if (xml.hasError()) {
        *error = path + QStringLiteral(": ") + xml.errorString();
        return false;
    }
    return true;
}

QString repo_root()
{
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath(QStringLiteral(".."));
}

QString english_ts_path()
{
    return QDir(repo_root()).absoluteFilePath(QStringLiteral("resources/app_en.ts"));
}

QString find_lupdate()
{
    const QString qt_bin = QLibraryInfo::location(QLibraryInfo::BinariesPath);
    const QString in_qt = QStandardPaths::findExecutable(QStringLiteral("lupdate"), {qt_bin});
    if (!in_qt.isEmpty())
        return in_qt;
    return QStandardPaths::findExecutable(QStringLiteral("lupdate"));
}

bool is_live(const TsMessage& m)
{
    return m.type != QLatin1String("vanished") && m.type != QLatin1String("obsolete");
}

bool has_english(const TsMessage& m)
{
    return is_live(m) && !m.translation.isEmpty();
}

// The %1, %2 ... markers a text uses.
QSet<QString> arg_markers(const QString& text)
{
    QSet<QString> markers;
    static const QRegularExpression re(QStringLiteral("%\\d+"));
    auto it = re.globalMatch(text);
    while (it.hasNext())
        markers.insert(it.next().captured());
    return markers;
}

} // namespace

// The translations are built into velk_core; register them for this runner.
static void init_translation_resources()
{
    Q_INIT_RESOURCE(velk_translations);
}

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        init_translation_resources();
        QString error;
        QVERIFY2(read_ts(english_ts_path(), &english, &error), qPrintable(error));
        QVERIFY(english.contains(QLatin1String(window_context)));
    }

    // Runs lupdate over the sources into a scratch file and lists every text
    // it finds that app_en.ts does not translate.
    void lupdateFindsNoTextMissingFromEnglish()
    {
        const QString lupdate = find_lupdate();
        // scripts/install-deps.sh installs it (qttools5-dev-tools); without
        // it nothing would check the English, so its absence is a failure.
        QVERIFY2(!lupdate.isEmpty(), "lupdate not found: install qttools5-dev-tools");

        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString found_ts = scratch.filePath(QStringLiteral("found.ts"));
        QProcess process;
        process.setWorkingDirectory(repo_root());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(lupdate, {QStringLiteral("app"), QStringLiteral("link"), QStringLiteral("monitor"),
                                QStringLiteral("motion"), QStringLiteral("firmware"),
                                QStringLiteral("-locations"), QStringLiteral("relative"),
                                QStringLiteral("-ts"), found_ts});
        QVERIFY2(process.waitForFinished(120000), "lupdate did not finish");
        const QString output = QString::fromLocal8Bit(process.readAll());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(output));

        TsFile found;
        QString error;
        QVERIFY2(read_ts(found_ts, &found, &error), qPrintable(error));

        QStringList missing;
        int count = 0;
        for (auto ctx = found.cbegin(); ctx != found.cend(); ++ctx) {
            for (auto msg = ctx->cbegin(); msg != ctx->cend(); ++msg) {
                ++count;
                const QString& source = msg.key();
                const auto in_context = english.value(ctx.key());
                if (!in_context.contains(source)) {
                    missing << QStringLiteral("  [%1] \"%2\" (not in app_en.ts)").arg(ctx.key(), source);
                    continue;
                }
                const TsMessage& entry = in_context.value(source);
                if (!is_live(entry))
                    missing << QStringLiteral("  [%1] \"%2\" (%3 in app_en.ts: run lupdate)")
                                   .arg(ctx.key(), source, entry.type);
                else if (entry.translation.isEmpty() && !untranslated_sources().contains(source))
                    missing << QStringLiteral("  [%1] \"%2\" (no English yet)").arg(ctx.key(), source);
            }
        }
        QVERIFY2(count > 150, qPrintable(QStringLiteral("lupdate found only %1 texts:\n%2").arg(count).arg(output)));
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 source text(s) lack English in resources/app_en.ts:\n")
                                .arg(missing.size()) + missing.join(QLatin1Char('\n'))));

        // Entries that no code uses (yet) are only reported: they are dropped
        // from the .qm once lupdate marks them vanished.
        QStringList unused;
        const auto ours = english.value(QLatin1String(window_context));
        const auto used = found.value(QLatin1String(window_context));
        for (auto it = ours.cbegin(); it != ours.cend(); ++it)
            if (has_english(it.value()) && !used.contains(it.key()))
                unused << it.key();
        if (!unused.isEmpty())
            qInfo("%d English entries are not (yet) used by the code", int(unused.size()));
    }

    // Everything of the window lives in one context, and a translation keeps
    // the %N markers of its source, or .arg() would lose the number.
    void englishEntriesAreConsistent()
    {
        QStringList faults;
        for (auto ctx = english.cbegin(); ctx != english.cend(); ++ctx) {
            if (ctx.key() != QLatin1String(window_context))
                faults << QStringLiteral("context %1").arg(ctx.key());
            for (auto msg = ctx->cbegin(); msg != ctx->cend(); ++msg) {
                if (!has_english(msg.value()))
                    continue;
                if (arg_markers(msg.key()) != arg_markers(msg.value().translation))
                    faults << QStringLiteral("\"%1\" -> \"%2\"").arg(msg.key(), msg.value().translation);
                if (untranslated_sources().contains(msg.key()))
                    faults << QStringLiteral("\"%1\" must stay untranslated").arg(msg.key());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The compiled resource holds every English text of the file and nothing
    // for the untranslated ones; the Chinese resource holds nothing.
    void compiledResourcesMatchTheFile()
    {
        QTranslator en;
        QVERIFY(en.load(QStringLiteral(":/app_en.qm"), QString(), QString(), QString()));
        QStringList faults;
        const auto ours = english.value(QLatin1String(window_context));
        for (auto it = ours.cbegin(); it != ours.cend(); ++it) {
            const QString got = en.translate(window_context, it.key().toUtf8().constData());
            const QString want = has_english(it.value()) ? it.value().translation : QString();
            if (got != want)
                faults << QStringLiteral("\"%1\": \"%2\", want \"%3\"").arg(it.key(), got, want);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        QTranslator zh;
        QVERIFY(zh.load(QStringLiteral(":/app_zh.qm"), QString(), QString(), QString()));
        QVERIFY(zh.isEmpty());
    }

private:
    TsFile english;
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
