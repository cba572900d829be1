#pragma once
// The field widgets every screen builds its editors from: a date box, a combo of
// coded entries, a picker box and a number box. Each takes the object name of the
// control it stands for.
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QWidget>
#include <optional>

#include "common/decimal.h"
#include "common/inputfilters.h"

class QCalendarWidget;
class QToolButton;

// A date typed in one of the accepted forms (parseUserDate) or chosen in the
// calendar that the button beside the box pops up. A date it holds is always
// shown in the box's display format ("yyyy-MM-dd" unless set) once the box is
// left. A blank box holds no date.
class DateBox : public QWidget {
    Q_OBJECT
public:
    static const QString kDisplayFormat; // "yyyy-MM-dd"

    // `editName` names the text box (the control the screen knows), `buttonName` the button.
    explicit DateBox(QWidget* parent = nullptr, const QString& editName = QString(), const QString& buttonName = QString());

    // The date typed or chosen; invalid when the box is blank or its text is no date.
    QDate date() const;
    void setDate(const QDate& d); // an invalid date blanks the box
    bool isBlank() const;
    // True when the box is blank or holds a date.
    bool isAcceptable() const;

    QLineEdit* edit() const { return m_edit; }
    QToolButton* button() const { return m_button; }
    // The pop-up calendar, created at its first opening (nullptr before).
    QCalendarWidget* calendar() const { return m_calendar; }
    void setReadOnly(bool on);

    // The format a date is shown in (a QDate format that parseUserDate reads back,
    // such as "yyyy-M-dd"); the date shown is rewritten in it.
    void setDisplayFormat(const QString& format);
    QString displayFormat() const { return m_format; }
    // A pick-only box takes no typing; its date comes from the calendar (or setDate).
    void setPickOnly(bool on);
    // A box that always holds a date, as a date picker does: leaving it blank or
    // with a text that is no date puts its last date back.
    void setAlwaysDated(bool on);

    // Opens the calendar below the box on the box's date (today when none).
    void showCalendar();

signals:
    // A date was chosen in the calendar, or the text changed to another date.
    void dateChanged(const QDate& d);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void tidy();
    QLineEdit* m_edit;
    QToolButton* m_button;
    QCalendarWidget* m_calendar = nullptr;
    QDate m_last;
    QDate m_lastGood;
    QString m_format = kDisplayFormat;
    bool m_pickOnly = false;
    bool m_alwaysDated = false;
};

// A drop-down list of coded entries shown as "code name"; the code is the item's
// data and is never parsed back from the text.
class CodedCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CodedCombo(QWidget* parent = nullptr, const QString& objectName = QString());

    // "code name" (the code alone when the name is empty); `extra` rides along
    // (a colour, a kind) and is read back with extra().
    void addCoded(const QString& code, const QString& name, const QVariant& extra = QVariant());
    // An entry that stands for no code ("无"): setCode with an empty code chooses it.
    void addNone(const QString& text);
    // The chosen code; empty when nothing is chosen.
    QString code() const;
    QString name() const;
    QVariant extra() const;
    QString codeAt(int index) const;
    // Chooses the entry of a code (an empty code: the addNone entry); no entry: nothing
    // chosen. Returns whether one was found.
    bool setCode(const QString& code);
    int indexOfCode(const QString& code) const;

    static constexpr int CodeRole = Qt::UserRole;
    static constexpr int NameRole = Qt::UserRole + 1;
    static constexpr int ExtraRole = Qt::UserRole + 2;
};

// A text box with a "…" button beside it; the button (or F4 in the box) asks for
// a choice through `pickRequested`, and the owner puts the chosen value back with
// setValue. The value (a code) is kept apart from the text shown.
class PickerBox : public QWidget {
    Q_OBJECT
public:
    // `editName` names the text box (the control the screen knows), `buttonName` the button.
    explicit PickerBox(QWidget* parent = nullptr, const QString& editName = QString(), const QString& buttonName = QString());

    void setValue(const QVariant& value, const QString& text);
    void clear();
    QVariant value() const { return m_value; }
    QString text() const;
    QLineEdit* edit() const { return m_edit; }
    QToolButton* button() const { return m_button; }
    // By default the text is only shown; an editable box lets the text be typed
    // (the value is then kept until the next setValue).
    void setEditable(bool on);

signals:
    void pickRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
    QVariant m_value;
};

// A text box that takes numbers only, through the shared key filters (their
// messages included), and reads back its value.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    NumberBox(NumberKeyFilter::Kind kind, QWidget* parent = nullptr, const QString& objectName = QString(), bool allowClipboard = false);

    // The amount typed; nullopt when the text is no number. A blank box reads as
    // `blank` (0 unless told otherwise).
    std::optional<Decimal> decimal(std::optional<Decimal> blank = Decimal(0)) const;
    std::optional<qint64> integer(std::optional<qint64> blank = 0) const;
    void setDecimal(const Decimal& d, int places = 2);
    void setInteger(qint64 n);
    NumberKeyFilter::Kind kind() const { return m_kind; }

private:
    NumberKeyFilter::Kind m_kind;
};

// Enter (or the keypad Enter) in any of `boxes` moves the focus to the next control
// in tab order. With `passKey` the box sees the key as well (a box of several lines
// takes its line break); otherwise the key goes no further.
void enterMovesFocus(const QList<QWidget*>& boxes, bool passKey = false);
// The box selects its whole text whenever it receives the focus.
void selectAllOnFocus(const QList<QWidget*>& boxes);
