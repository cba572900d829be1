/*
 * Decides which typed characters a number box keeps and tells the user why one was refused. The
 * decide functions only judge; the Filter functions add the message, and the event filter feeds
 * them from key presses. Text from an input method skips the Filter functions and is judged
 * character by character against the text as it would grow. Returning true from the event filter
 * consumes the event, so the box never sees it.
 */
#include "common/inputfilters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/db.h"
#include "common/messages.h"

namespace {
bool passesAlways(int code)
{
    return (code >= '0' && code <= '9') || code == 8 || code == 13 || code == '-';
}

void say(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
}
} // namespace

KeyVerdict decideDecimalKey(int code, const QString& boxText)
{
    // Only the character is judged here, not its place in the text; the point alone depends on
    // what the box holds. With "15" in the box a point passes, with "1.5" it is refused.
    if (passesAlways(code)) return {code, {}};
    if (code == '.') {
        if (boxText.contains(QLatin1Char('.'))) return {0, QStringLiteral("小数点已经存在")};
        return {code, {}};
    }
    return {0, QStringLiteral("只能输入数字和小数点")};
}

KeyVerdict decideIntegerKey(int code)
{
    if (passesAlways(code)) return {code, {}};
    return {0, QStringLiteral("只能输入数字")};
}

int FilterDecimalKey(int code, const QLineEdit* box)
{
    // Without a box the text counts as empty, so a point is accepted.
    const KeyVerdict v = decideDecimalKey(code, box ? box->text() : QString());
    if (!v.accepted()) say(v.message);
    return v.code;
}

int FilterIntegerKey(int code, const QLineEdit*)
{
    const KeyVerdict v = decideIntegerKey(code);
    if (!v.accepted()) say(v.message);
    return v.code;
}

void ShowErrorNumber(int number, const QString& procedure, const QString&)
{
    say(QString::number(number) + QLatin1Char(' ') + procedure);
}

void ShowErrorNumber(const DbError& e, const QString& procedure, const QString&)
{
    // A native code that is not a number is shown as 0.
    say(e.plainLead() + QString::number(e.nativeCode().toInt()) + QLatin1Char(' ') + procedure);
}

NumberKeyFilter::NumberKeyFilter(QLineEdit* box, Kind kind, bool allowClipboard)
    : QObject(box), m_box(box), m_kind(kind), m_allowClipboard(allowClipboard)
{}

NumberKeyFilter* NumberKeyFilter::install(QLineEdit* box, Kind kind, bool allowClipboard)
{
    // The box becomes the filter's parent and deletes it, so the caller need not keep the returned
    // pointer.
    auto* f = new NumberKeyFilter(box, kind, allowClipboard);
    box->installEventFilter(f);
    return f;
}

int NumberKeyFilter::characterCode(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    // These keys are settled before the modifiers are looked at, so Ctrl with Backspace still
    // gives 8.
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (mods & Qt::ControlModifier) {
        // Copy, paste and cut change or take the box's text: the filters decide on them.
        // Every other control key is a shortcut (select all, undo …) that types nothing.
        switch (key) {
        case Qt::Key_C: return 3;
        case Qt::Key_V: return 22;
        case Qt::Key_X: return 24;
        default: return 0;
        }
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab) return 0;
    if (text.isEmpty()) return 0;
    const QChar ch = text.at(0);
    // Control characters type nothing visible and count as 0, which lets the event through
    // unfiltered.
    return ch.unicode() < 32 || ch.unicode() == 127 ? 0 : ch.unicode();
}

int NumberKeyFilter::filter(int code) const
{
    return m_kind == Decimal ? FilterDecimalKey(code, m_box) : FilterIntegerKey(code, m_box);
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_box) return false;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = characterCode(k->key(), k->modifiers(), k->text());
        // Here 0 means "not a character, let it pass", whereas 0 from filter() below means
        // "refused".
        if (code == 0) return false;
        // Without allowClipboard these codes go on to the filter, which accepts none of them: the
        // shortcut is consumed and the message shown.
        if (m_allowClipboard && (code == 3 || code == 22 || code == 24)) return false;
        if (filter(code) == 0) return true;
        return false;
    }
    if (e->type() == QEvent::InputMethod) {
        auto* im = static_cast<QInputMethodEvent*>(e);
        const QString commit = im->commitString();
        if (commit.isEmpty()) return false;
        // Each committed character is one key press: the first refused one refuses all.
        QString text = m_box->text();
        // The box does not change until the event is let through, so a copy of its text grows
        // instead. With "1" in the box and "2.5." committed, the copy reaches "12.5", the second
        // point is refused, and the box keeps "1".
        for (const QChar ch : commit) {
            const KeyVerdict v = m_kind == Decimal ? decideDecimalKey(ch.unicode(), text) : decideIntegerKey(ch.unicode());
            if (!v.accepted()) {
                say(v.message);
                return true;
            }
            text += ch;
        }
    }
    return false;
}
