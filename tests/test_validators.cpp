// The two strict validators and where the window installs them.
#include <QLineEdit>
#include <QtTest>

#include "app/strict_range_validator.h"
#include "app/strict_range_validator_timer_lineedit.h"
#include "test_support.h"

// Tests the two strict validators first alone and then inside the window's line edits. The alone
// part is table driven: QtTest runs each `_data` slot first and then calls the slot of the same
// name once per row, passing text and expected state through QFETCH. The window part types keys
// into real edits and compares validator pointers and placeholders. Declaring the metatype is what
// lets QValidator::State be a column of those tables.
Q_DECLARE_METATYPE(QValidator::State)

namespace {
// The middle part of the edits' object names. With the three columns speed, force and position
// they give 36 names, such as "lineEdit_thumb_root_speed".
const char* const row_words[12] = {"thumb_root",   "index_root",   "middle_root", "ring_root",
                                   "little_root",  "thumb_swing",  "index_swing", "middle_swing",
                                   "thumb_tip",    "index_tip",    "middle_tip",  "thumb_rotation"};
}

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void parameter_edit_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QValidator::State>("state");
        const auto ok = QValidator::Acceptable;
        const auto bad = QValidator::Invalid;
        QTest::newRow("empty") << QString() << ok;
        QTest::newRow("0") << "0" << ok;
        QTest::newRow("2000") << "2000" << ok;
        // Length counts as well as value: "0005" has four characters and passes, while "00005"
        // below is also 5 but has five. In the same way "+2000" fails although its value is in
        // range.
        QTest::newRow("0005") << "0005" << ok;
        QTest::newRow("+200") << "+200" << ok;
        QTest::newRow("space 200") << " 200" << ok;
        QTest::newRow("-0") << "-0" << ok;
        QTest::newRow("2001") << "2001" << bad;
        QTest::newRow("00005: five characters") << "00005" << bad;
        QTest::newRow("+2000: five characters") << "+2000" << bad;
        QTest::newRow("-1") << "-1" << bad;
        QTest::newRow("12a") << "12a" << bad;
        QTest::newRow("1.5") << "1.5" << bad;
        QTest::newRow("1,000") << "1,000" << bad;
        // A lone minus is Invalid, not Intermediate, so an edit refuses it as the first key.
        QTest::newRow("lone minus") << "-" << bad;
        QTest::newRow("lone space") << " " << bad;
        QTest::newRow("beyond int") << "99999999999" << bad;
    }

    void parameter_edit_text()
    {
        QFETCH(QString, text);
        QFETCH(QValidator::State, state);
        StrictRangeValidator validator;
        QString input = text;
        // Starts at neither 0 nor the end of a four-character text, so a validator that moves the
        // cursor is noticed. validate() gets both arguments by reference and must leave both
        // alone.
        int pos = 2;
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
        QCOMPARE(pos, 2);
    }

    void ms_sender_edit_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QValidator::State>("state");
        const auto ok = QValidator::Acceptable;
        const auto bad = QValidator::Invalid;
        QTest::newRow("empty") << QString() << ok;
        QTest::newRow("1") << "1" << ok;
        QTest::newRow("007") << "007" << ok;
        // Ten characters pass here, so the four-character limit of the other validator does not
        // apply. One more than this value no longer fits an int.
        QTest::newRow("int max") << "2147483647" << ok;
        QTest::newRow("0") << "0" << bad;
        QTest::newRow("-5") << "-5" << bad;
        QTest::newRow("int max + 1") << "2147483648" << bad;
        QTest::newRow("letters") << "abc" << bad;
        QTest::newRow("lone plus") << "+" << bad;
    }

    void ms_sender_edit_text()
    {
        QFETCH(QString, text);
        QFETCH(QValidator::State, state);
        StrictRangeValidator_timer_lineedit validator;
        QString input = text;
        int pos = 0;
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, text);
    }

    // The edit refuses a keystroke whose result is Invalid and keeps its text.
    void refused_keystrokes_keep_the_text()
    {
        NoSelfEnd no_end;
        Velk_ui_mainwindow w;
        auto* position = child<QLineEdit>(&w, "lineEdit_middle_root_position");
        // The fifth key would make five characters, so "1234" stays.
        QTest::keyClicks(position, "12345");
        QCOMPARE(position->text(), QStringLiteral("1234"));
        position->clear();
        // 2 is taken, x refused, 0 gives 20, the minus is refused, 0 gives 200, and the last 1 is
        // refused because 2001 is above 2000.
        QTest::keyClicks(position, "2x0-01");
        QCOMPARE(position->text(), QStringLiteral("200"));

        auto* interval = child<QLineEdit>(&w, "lineEdit_ms_interval");
        // The first 0 is refused because it is below 1; then 1 and 0 give 10.
        QTest::keyClicks(interval, "010");
        QCOMPARE(interval->text(), QStringLiteral("10"));
    }

    void window_installs_the_validators_with_placeholders()
    {
        NoSelfEnd no_end;
        Velk_ui_mainwindow w;
        // Null is ruled out first: an edit without a validator returns null and would otherwise
        // match a null member in the loop below.
        QVERIFY(w.speed_validator && w.force_validator && w.position_validator);
        QVERIFY(w.speed_validator != w.force_validator && w.force_validator != w.position_validator);
        const struct {
            const char* column;
            const QValidator* validator;
        } columns[] = {{"speed", w.speed_validator}, {"force", w.force_validator},
                       {"position", w.position_validator}};
        for (const auto& column : columns) {
            for (const char* row : row_words) {
                const QByteArray name = QByteArray("lineEdit_") + row + "_" + column.column;
                auto* edit = child<QLineEdit>(&w, name.constData());
                QVERIFY2(edit, name.constData());
                // Compares pointers, so the twelve edits of a column must share one validator
                // object.
                QVERIFY2(edit->validator() == column.validator, name.constData());
                QCOMPARE(edit->placeholderText(), QStringLiteral("0~2000"));
            }
        }
        auto* interval = child<QLineEdit>(&w, "lineEdit_ms_interval");
        auto* cycles = child<QLineEdit>(&w, "lineEdit_ms_num");
        QVERIFY(w.ms_interval_validator && w.ms_num_validator);
        QVERIFY(interval->validator() == w.ms_interval_validator);
        QVERIFY(cycles->validator() == w.ms_num_validator);
        QCOMPARE(interval->placeholderText(), QStringLiteral(">=1"));
        QCOMPARE(cycles->placeholderText(), QStringLiteral(">=1"));
    }
};

// The class with Q_OBJECT sits in a source file, so its moc output has to be included below.
QTEST_MAIN(TestValidators)
#include "test_validators.moc"
