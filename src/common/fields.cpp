/*
 * Builds the input widgets for dates, coded lists, picked values and numbers, plus helpers for
 * focus and pop-up placement. The date box stores no separate current value: its text is the
 * state, parsed again by date() whenever it is needed. Typing, the calendar and setDate therefore
 * all meet in one textChanged handler, which announces a changed date, while tidy() rewrites the
 * text when editing ends. The date and picker boxes watch their inner line edit through an event
 * filter, so their shortcut keys work even when that edit is read-only.
 */
#include "common/fields.h"

#include <QCalendarWidget>
#include <QScreen>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include "common/dateparse.h"
#include "common/popup.h"

const QString DateBox::kDisplayFormat = QStringLiteral("yyyy-MM-dd");

namespace {

QHBoxLayout* tightRow(QWidget* host)
{
    auto* lay = new QHBoxLayout(host);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    return lay;
}

} // namespace

DateBox::DateBox(QWidget* parent, const QString& editName, const QString& buttonName) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(editName);
    m_edit->setPlaceholderText(QStringLiteral("年-月-日"));
    // Never narrower than a whole date: a box squeezed by its panel showed "26-12-17".
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 12);
    m_button = new QToolButton(this);
    m_button->setObjectName(buttonName);
    m_button->setText(QStringLiteral("▾"));
    m_button->setToolTip(QStringLiteral("选择日期"));
    // Without focus of its own the button leaves the cursor in the edit, so a click on it does not
    // end the editing and trigger tidy() early.
    m_button->setFocusPolicy(Qt::NoFocus);
    auto* lay = tightRow(this);
    lay->addWidget(m_edit, 1);
    lay->addWidget(m_button);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &DateBox::showCalendar);
    // m_last may be invalid, m_lastGood only ever takes a valid date. Clearing "2026-12-17" emits
    // dateChanged with an invalid date while m_lastGood keeps the 17th for tidy(). Rewriting the
    // same date in another form emits nothing.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        const QDate d = date();
        if (d.isValid()) m_lastGood = d;
        if (d != m_last) {
            m_last = d;
            emit dateChanged(d);
        }
    });
    connect(m_edit, &QLineEdit::editingFinished, this, &DateBox::tidy);
}

QDate DateBox::date() const
{
    // A box shown in a form of its own (a month as yyyyMM) reads that form first.
    if (m_format != kDisplayFormat) {
        // A format without a day loses it: under "yyyyMM", 2026-12-17 is shown as "202612" and
        // read back as 2026-12-01. Text that does not fit the format falls through to
        // parseUserDate.
        const QDate shown = QDate::fromString(m_edit->text().trimmed(), m_format);
        if (shown.isValid()) return shown;
    }
    return parseUserDate(m_edit->text());
}

void DateBox::setDate(const QDate& d)
{
    // Blanking applies to an always-dated box too; its last good date returns only at the next
    // tidy().
    m_edit->setText(d.isValid() ? d.toString(m_format) : QString());
}

void DateBox::setDisplayFormat(const QString& format)
{
    m_format = format;
    // The format is replaced first, so the old text is read by the new format and then by
    // parseUserDate, no longer by the old format.
    tidy();
}

// Shares the edit's read-only flag and the button state with setReadOnly, so the later of the two
// calls wins. Turning it off makes the box freely editable.
void DateBox::setPickOnly(bool on)
{
    m_pickOnly = on;
    m_edit->setReadOnly(on);
    m_button->setEnabled(true);
}

void DateBox::setAlwaysDated(bool on)
{
    m_alwaysDated = on;
    if (on && !date().isValid()) setDate(m_lastGood.isValid() ? m_lastGood : QDate::currentDate());
}

bool DateBox::isBlank() const
{
    return m_edit->text().trimmed().isEmpty();
}

bool DateBox::isAcceptable() const
{
    return isBlank() || date().isValid();
}

void DateBox::setReadOnly(bool on)
{
    // Clearing this closes the calendar to the shortcut keys as well; a box that was pick-only
    // must be set so again afterwards.
    m_pickOnly = false;
    m_edit->setReadOnly(on);
    m_button->setEnabled(!on);
}

void DateBox::tidy()
{
    // A date typed in another accepted form is shown in the one display format;
    // a text that is no date stays as typed so that the user can mend it.
    const QDate d = date();
    // With no good date yet, the text stays as typed. The comparison in the other branch spares a
    // text already in form, since setText would move the cursor and drop the undo history.
    if (!d.isValid() && m_alwaysDated && m_lastGood.isValid())
        setDate(m_lastGood);
    else if (d.isValid() && m_edit->text() != d.toString(m_format))
        m_edit->setText(d.toString(m_format));
}

void DateBox::showCalendar()
{
    // The shortcut keys get here even when the button is disabled, so read-only is checked again;
    // m_pickOnly is the exception.
    if (m_edit->isReadOnly() && !m_pickOnly) return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        auto choose = [this](const QDate& d) {
            setDate(d);
            m_calendar->hide();
            m_edit->setFocus();
        };
        // A mouse click and the Enter key arrive by different signals. If both fire for one
        // choice, the second setDate writes the same text and announces nothing.
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
    }
    const QDate d = date();
    m_calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    // Sized once polished, so that the sixth week is not cut off, and kept on the screen.
    m_calendar->ensurePolished();
    const QSize size = m_calendar->sizeHint().expandedTo(m_calendar->minimumSizeHint());
    m_calendar->resize(size);
    showPopupUnder(m_calendar, this);
    m_calendar->setFocus();
}

bool DateBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_edit && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
            showCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

CodedCombo::CodedCombo(QWidget* parent, const QString& objectName) : QComboBox(parent)
{
    setObjectName(objectName);
}

void CodedCombo::addCoded(const QString& code, const QString& name, const QVariant& extra)
{
    addItem(name.isEmpty() ? code : code + QLatin1Char(' ') + name);
    const int i = count() - 1;
    setItemData(i, code, CodeRole);
    setItemData(i, name, NameRole);
    if (extra.isValid()) setItemData(i, extra, ExtraRole);
}

QString CodedCombo::codeAt(int index) const
{
    return itemData(index, CodeRole).toString();
}

QString CodedCombo::code() const
{
    return currentIndex() < 0 ? QString() : codeAt(currentIndex());
}

QString CodedCombo::name() const
{
    return currentIndex() < 0 ? QString() : itemData(currentIndex(), NameRole).toString();
}

QVariant CodedCombo::extra() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex(), ExtraRole);
}

// The first of duplicate codes wins. An entry added without a code also reads as empty here, which
// is why setCode looks up an empty code by itself.
int CodedCombo::indexOfCode(const QString& code) const
{
    for (int i = 0; i < count(); ++i)
        if (codeAt(i) == code) return i;
    return -1;
}

void CodedCombo::addNone(const QString& text)
{
    addItem(text);
    // An empty string is still a valid QVariant, which tells this entry apart from one that has no
    // code data.
    setItemData(count() - 1, QString(), CodeRole);
}

bool CodedCombo::setCode(const QString& code)
{
    int i = code.isEmpty() ? -1 : indexOfCode(code);
    for (int k = 0; code.isEmpty() && i < 0 && k < count(); ++k)
        if (itemData(k, CodeRole).isValid() && codeAt(k).isEmpty()) i = k;
    // An unknown code gives -1, which drops the earlier choice instead of keeping it.
    setCurrentIndex(i);
    return i >= 0;
}

PickerBox::PickerBox(QWidget* parent, const QString& editName, const QString& buttonName) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(editName);
    m_edit->setReadOnly(true);
    m_button = new QToolButton(this);
    m_button->setObjectName(buttonName);
    m_button->setText(QStringLiteral("…"));
    m_button->setFocusPolicy(Qt::NoFocus);
    auto* lay = tightRow(this);
    lay->addWidget(m_edit, 1);
    lay->addWidget(m_button);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &PickerBox::pickRequested);
}

void PickerBox::setValue(const QVariant& value, const QString& text)
{
    // Set before the text, so that a textChanged listener already reads the new value.
    m_value = value;
    m_edit->setText(text);
}

void PickerBox::clear()
{
    setValue(QVariant(), QString());
}

QString PickerBox::text() const
{
    return m_edit->text();
}

void PickerBox::setEditable(bool on)
{
    m_edit->setReadOnly(!on);
}

bool PickerBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_edit && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
        emit pickRequested();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

NumberBox::NumberBox(NumberKeyFilter::Kind kind, QWidget* parent, const QString& objectName, bool allowClipboard)
    : QLineEdit(parent), m_kind(kind)
{
    setObjectName(objectName);
    NumberKeyFilter::install(this, kind, allowClipboard);
}

// Blank and unreadable text stay distinct: "" gives `blank`, "abc" gives nullopt. Passing nullopt
// as `blank` makes the two look alike.
std::optional<Decimal> NumberBox::decimal(std::optional<Decimal> blank) const
{
    const QString t = text().trimmed();
    if (t.isEmpty()) return blank;
    return Decimal::parse(t);
}

std::optional<qint64> NumberBox::integer(std::optional<qint64> blank) const
{
    const QString t = text().trimmed();
    if (t.isEmpty()) return blank;
    bool ok = false;
    // The whole text must be an integer in 64-bit range: "12.5" yields nullopt, not 12.
    const qint64 n = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

void NumberBox::setDecimal(const Decimal& d, int places)
{
    setText(d.toString(places));
}

void NumberBox::setInteger(qint64 n)
{
    setText(QString::number(n));
}

namespace {

class EnterMovesFocusFilter : public QObject {
public:
    EnterMovesFocusFilter(QObject* parent, bool passKey) : QObject(parent), m_passKey(passKey) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (m_passKey) {
            // The box takes the key first; then the focus moves on.
            w->removeEventFilter(this);
            // sendEvent runs the event filters again, so this one is off during the call;
            // otherwise the key would come back here without end.
            QCoreApplication::sendEvent(w, e);
            w->installEventFilter(this);
        }
        // The focus chain is a ring through the window, so the search stops at the box itself when
        // no other control qualifies.
        if (QWidget* next = w->nextInFocusChain()) {
            // The next control that takes the focus by the Tab key.
            while (next != w && !((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()))
                next = next->nextInFocusChain();
            next->setFocus(Qt::TabFocusReason);
        }
        return true;
    }

private:
    bool m_passKey;
};

class SelectAllOnFocusFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Selecting waits for the event loop, because the box handles the focus event, and a mouse
        // press that caused it, after this filter and would undo the selection.
        if (e->type() == QEvent::FocusIn) {
            if (auto* le = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, le, &QLineEdit::selectAll);
            else if (auto* pe = qobject_cast<QPlainTextEdit*>(watched))
                QTimer::singleShot(0, pe, &QPlainTextEdit::selectAll);
        }
        return false;
    }
};

} // namespace

void enterMovesFocus(const QList<QWidget*>& boxes, bool passKey)
{
    // Each box owns its filter, which is deleted with it.
    for (QWidget* w : boxes) w->installEventFilter(new EnterMovesFocusFilter(w, passKey));
}

void selectAllOnFocus(const QList<QWidget*>& boxes)
{
    for (QWidget* w : boxes) w->installEventFilter(new SelectAllOnFocusFilter(w));
}

// The popup must have its final size before the call. On a screen with rows 0 to 1039, a 200-high
// popup for a 24-high box at y 1000 would end at 1224, so it goes above, at 800.
void showPopupUnder(QWidget* popup, const QWidget* under)
{
    const QSize size = popup->size();
    QPoint at = under->mapToGlobal(QPoint(0, under->height()));
    if (const QScreen* screen = under->screen()) {
        const QRect free = screen->availableGeometry();
        if (at.y() + size.height() > free.bottom()) at.setY(under->mapToGlobal(QPoint(0, 0)).y() - size.height());
        // The inner qMax keeps the upper bound from dropping below the left edge when the popup is
        // wider than the screen.
        at.setX(qBound(free.left(), at.x(), qMax(free.left(), free.right() - size.width())));
        at.setY(qMax(free.top(), at.y()));
    }
    popup->move(at);
    popup->show();
    popup->raise();
}
