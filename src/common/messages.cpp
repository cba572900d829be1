/*
 * Sends each message and question through Messages::show, which either asks an installed handler
 * or builds a modal box and maps the clicked button to an answer. The other message functions only
 * choose title, icon and buttons. The handler is one shared slot for the whole program.
 * MessageRecorder fills that slot while it lives and empties it when it is destroyed.
 */
#include "common/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {
Messages::Handler& handler()
{
    // Built on first use, so it is ready even for a call made while other static objects are being
    // set up.
    static Messages::Handler h;
    return h;
}
MessageRecorder*& currentRecorder()
{
    static MessageRecorder* r = nullptr;
    return r;
}
} // namespace

QString Messages::appTitle()
{
    return QStringLiteral("Corvanta");
}

QString Messages::systemTitle()
{
    return QStringLiteral("系统提示");
}

QString Messages::programName()
{
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // Only the last suffix is cut: "a.b.exe" gives "a.b". With no application object the path is
    // empty and the fixed name below is used.
    const QString base = QFileInfo(path).completeBaseName();
    return base.isEmpty() ? QStringLiteral("Corvanta") : base;
}

MsgAnswer Messages::show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    MessageRequest req{text, title, icon, buttons};
    // With a handler the call ends here, before any widget is created, so no window is needed.
    if (handler()) return handler()(req);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    // Buttons that the chosen set does not add stay null, and the comparisons after exec rely on
    // that.
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    switch (buttons) {
    case MsgButtons::Ok: ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole); break;
    case MsgButtons::OkCancel:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        break;
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The box can be closed without a button, which may leave clicked null. The null test is
    // needed because a button that was not added is null too, and an OK-only box would otherwise
    // answer Yes.
    if (clicked && clicked == yes) return MsgAnswer::Yes;
    if (clicked && clicked == no) return MsgAnswer::No;
    if (clicked && clicked == ok) return MsgAnswer::Ok;
    // From here on come a click on Cancel and a box closed without a button. YesNo has no Cancel
    // to give and answers No, a lone OK answers Ok, and the other two sets answer Cancel.
    if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
    return cancel || buttons != MsgButtons::Ok ? MsgAnswer::Cancel : MsgAnswer::Ok;
}

void Messages::info(const QString& text, const QString& title, MsgIcon icon)
{
    show(text, title, icon, MsgButtons::Ok);
}

void Messages::tell(const QString& text, MsgIcon icon)
{
    show(text, systemTitle(), icon, MsgButtons::Ok);
}

bool Messages::ask(const QString& text, MsgIcon icon)
{
    return askYesNo(text, systemTitle(), icon);
}

bool Messages::askYesNo(const QString& text, const QString& title, MsgIcon icon)
{
    // Anything but Yes is false, so closing the question never counts as agreement.
    return show(text, title, icon, MsgButtons::YesNo) == MsgAnswer::Yes;
}

void Messages::error(int number, const QString& description)
{
    info(QString::number(number) + QLatin1Char(' ') + description, programName(), MsgIcon::Information);
}

void Messages::error(const QString& description)
{
    info(description, programName(), MsgIcon::Information);
}

void Messages::setHandler(Handler h)
{
    // The new handler replaces the old one; nothing remembers the old one to put it back.
    handler() = std::move(h);
}

MessageRecorder::MessageRecorder()
{
    currentRecorder() = this;
    // The handler holds a pointer to this recorder, so the recorder must stay where it is until
    // its destructor removes the handler.
    Messages::setHandler([this](const MessageRequest& r) {
        messages.append(r);
        // Queued answers are used in order and not checked against the buttons offered. With only
        // No queued, the first of two Yes/No questions gets No and the second gets Yes from the
        // default below.
        if (!answers.isEmpty()) return answers.takeFirst();
        switch (r.buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return MsgAnswer::Ok;
        default: return MsgAnswer::Yes;
        }
    });
}

MessageRecorder::~MessageRecorder()
{
    // An empty handler brings the dialogs back, even if another handler was installed before this
    // recorder.
    Messages::setHandler({});
    currentRecorder() = nullptr;
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}
