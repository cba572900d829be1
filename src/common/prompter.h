#pragma once
// What a flow below the screens tells or asks the user while it runs (splitting a
// unit, issuing a tax invoice or an e-invoice). The flow never opens a box itself:
// the screen hands in its prompter, which shows the message boxes, and a test hands
// in one that records each request and answers from a queue.
#include <QList>
#include <QStringList>

#include "common/messages.h"

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MsgAnswer show(const MessageRequest& request) = 0;

    // Information titled "系统提示", OK button.
    void tell(const QString& text, MsgIcon icon = MsgIcon::Information);
    // Yes/No question titled "系统提示"; true for Yes.
    bool ask(const QString& text, MsgIcon icon = MsgIcon::Question);
    // Information with a title of its own, OK button.
    void info(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Information);
    // Yes/No question with a title of its own; true for Yes.
    bool askYesNo(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question);
};

// The message boxes, through Messages: what a screen hands in.
class BoxPrompter final : public Prompter {
public:
    MsgAnswer show(const MessageRequest& request) override;
};

// For tests: records every request and answers from a queue (Ok or Yes when it runs dry).
class RecordingPrompter final : public Prompter {
public:
    MsgAnswer show(const MessageRequest& request) override;
    QList<MessageRequest> messages;
    QList<MsgAnswer> answers;
    QStringList texts() const;
    QString last() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear() { messages.clear(); }
};
