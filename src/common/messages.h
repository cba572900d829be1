#pragma once
// Every message box and question of the program goes through here, so that a
// test can answer it and read its text (MessageRecorder) without a window.
#include <QList>
#include <QString>
#include <functional>

enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
};

class Messages {
public:
    using Handler = std::function<MsgAnswer(const MessageRequest&)>;

    // The application title that message boxes without a title of their own carry.
    static QString appTitle();
    // The running program's file name without extension (titles of trapped-error boxes).
    static QString programName();

    // The title of the system's own notes and questions, "系统提示"; the one place it is written.
    static QString systemTitle();

    static MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons);
    // Information box titled systemTitle(), OK button.
    static void tell(const QString& text, MsgIcon icon = MsgIcon::Information);
    // Yes/No question titled systemTitle(); true for Yes.
    static bool ask(const QString& text, MsgIcon icon = MsgIcon::Question);
    // Information box, OK button.
    static void info(const QString& text, const QString& title = appTitle(), MsgIcon icon = MsgIcon::Information);
    // Yes/No question; true for Yes.
    static bool askYesNo(const QString& text, const QString& title = appTitle(), MsgIcon icon = MsgIcon::Question);
    // A trapped error: the number, one blank and the description, titled with the program name.
    static void error(int number, const QString& description);
    // A trapped error without a number (database errors): the description alone.
    static void error(const QString& description);

    // Replaces the dialogs by a handler; an empty handler restores the dialogs.
    static void setHandler(Handler h);
};

// For tests: records every message and answers from a queue (Ok/Yes when it runs dry).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    QList<MessageRequest> messages;
    QList<MsgAnswer> answers;
    QStringList texts() const;
    QString last() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear() { messages.clear(); }
};
