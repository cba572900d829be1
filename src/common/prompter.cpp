/*
 * Wraps the text, title, icon and button set of each convenience call into a MessageRequest and
 * hands it to the virtual show(), which either opens a box through Messages or records the request
 * and answers from a queue.
 */
#include "common/prompter.h"

void Prompter::tell(const QString& text, MsgIcon icon)
{
    show({text, Messages::systemTitle(), icon, MsgButtons::Ok});
}

bool Prompter::ask(const QString& text, MsgIcon icon)
{
    return show({text, Messages::systemTitle(), icon, MsgButtons::YesNo}) == MsgAnswer::Yes;
}

void Prompter::info(const QString& text, const QString& title, MsgIcon icon)
{
    show({text, title, icon, MsgButtons::Ok});
}

bool Prompter::askYesNo(const QString& text, const QString& title, MsgIcon icon)
{
    return show({text, title, icon, MsgButtons::YesNo}) == MsgAnswer::Yes;
}

MsgAnswer BoxPrompter::show(const MessageRequest& request)
{
    return Messages::show(request.text, request.title, request.icon, request.buttons);
}

MsgAnswer RecordingPrompter::show(const MessageRequest& request)
{
    messages << request;
    // Queued answers leave in the order they were put in, whatever buttons were asked for, so a
    // queue out of step with the flow answers the wrong question.
    if (!answers.isEmpty()) return answers.takeFirst();
    switch (request.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    }
    return MsgAnswer::Ok;
}

QStringList RecordingPrompter::texts() const
{
    QStringList out;
    for (const MessageRequest& m : messages) out << m.text;
    return out;
}
