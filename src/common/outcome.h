#pragma once

#include <QString>

// What an action that may be refused hands back: whether it was done, and the message
// to show (the refusal; on some roads the completion text; empty when there is nothing
// to say). An outcome that carries more (the row written, counts, where the focus goes)
// derives from it and adds only its own fields:
//     struct SaveOutcome : Outcome { qint64 id = 0; };
//     if (!out) { Messages::info(out.message); return; }
struct Outcome {
    bool ok = false;
    QString message;

    explicit operator bool() const { return ok; }

    // Outcome::done(), Outcome::refused(text); a derived outcome names itself:
    // Outcome::refused<SaveOutcome>(text), its own fields left as they start.
    template <class T = Outcome>
    static T done(const QString& message = QString())
    {
        T o;
        o.ok = true;
        o.message = message;
        return o;
    }
    template <class T = Outcome>
    static T refused(const QString& message)
    {
        T o;
        o.ok = false;
        o.message = message;
        return o;
    }
};
