#pragma once
// Binds the fields of a record struct to a screen's boxes: show a record in the
// boxes, read the boxes back into a record, and name the first box whose text
// cannot be read (focus goes there, the screen shows the message).
//
//     RecordBinder<Unit> b;
//     b.text(m_number, &Unit::number, QStringLiteral("单元编号"));
//     b.decimal(m_area, &Unit::area, QStringLiteral("建筑面积"));
//     b.date(m_start, &Unit::start, QStringLiteral("起始日期"), RecordBinder<Unit>::Required);
//     b.show(unit);  …  if (auto r = b.read(unit); !r.ok) Messages::info(r.message);
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <limits>

#include "common/fields.h"
#include "common/outcome.h"

// The result of reading boxes back: ok, or the box that failed and why (the message:
// "…不能为空" / "…不是有效的日期" / "…不是有效的数字").
struct BindResult : ::Outcome {
    QWidget* widget = nullptr; // the first box that could not be read
    QString label;             // its caption
};

template <typename R> class RecordBinder {
public:
    enum Need { Optional, Required };

    // Any field: how to show it, and how to read it back (false = unreadable; the
    // message then says the box is not valid).
    void field(QWidget* w, const QString& label, std::function<void(const R&)> show, std::function<bool(R&)> read,
               std::function<bool()> blank = {})
    {
        m_fields.append({w, label, std::move(show), std::move(read), std::move(blank), Optional, kEmpty, QStringLiteral("无效")});
    }

    void text(QLineEdit* box, QString R::*member, const QString& label, Need need = Optional, bool trimmed = true)
    {
        add(
            box, label, need, QStringLiteral("不能为空"), [box, member](const R& r) { box->setText(r.*member); },
            [box, member, trimmed](R& r) {
                r.*member = trimmed ? box->text().trimmed() : box->text();
                return true;
            },
            [box] { return box->text().trimmed().isEmpty(); });
    }

    void text(QPlainTextEdit* box, QString R::*member, const QString& label, Need need = Optional, bool trimmed = true)
    {
        add(
            box, label, need, QStringLiteral("不能为空"), [box, member](const R& r) { box->setPlainText(r.*member); },
            [box, member, trimmed](R& r) {
                r.*member = trimmed ? box->toPlainText().trimmed() : box->toPlainText();
                return true;
            },
            [box] { return box->toPlainText().trimmed().isEmpty(); });
    }

    // A blank optional date reads as an invalid QDate.
    void date(DateBox* box, QDate R::*member, const QString& label, Need need = Optional)
    {
        add(
            box, label, need, QStringLiteral("不是有效的日期"), [box, member](const R& r) { box->setDate(r.*member); },
            [box, member](R& r) {
                if (!box->isAcceptable()) return false;
                r.*member = box->date();
                return true;
            },
            [box] { return box->isBlank(); });
    }

    // A blank optional box reads as 0.
    void decimal(NumberBox* box, Decimal R::*member, const QString& label, Need need = Optional, int places = 2)
    {
        add(
            box, label, need, QStringLiteral("不是有效的数字"), [box, member, places](const R& r) { box->setDecimal(r.*member, places); },
            [box, member](R& r) {
                const auto v = box->decimal();
                if (!v) return false;
                r.*member = *v;
                return true;
            },
            [box] { return box->text().trimmed().isEmpty(); });
    }

    void integer(NumberBox* box, int R::*member, const QString& label, Need need = Optional)
    {
        add(
            box, label, need, QStringLiteral("不是有效的数字"), [box, member](const R& r) { box->setInteger(r.*member); },
            [box, member](R& r) {
                const auto v = box->integer();
                if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return false;
                r.*member = int(*v);
                return true;
            },
            [box] { return box->text().trimmed().isEmpty(); });
    }

    // The code of the chosen entry; a required combo must have a choice.
    void code(CodedCombo* box, QString R::*member, const QString& label, Need need = Optional)
    {
        add(
            box, label, need, QStringLiteral("必须选择"), [box, member](const R& r) { box->setCode(r.*member); },
            [box, member](R& r) {
                r.*member = box->code();
                return true;
            },
            [box] { return box->currentIndex() < 0; });
    }

    void check(QCheckBox* box, bool R::*member, const QString& label)
    {
        add(
            box, label, Optional, QString(), [box, member](const R& r) { box->setChecked(r.*member); },
            [box, member](R& r) {
                r.*member = box->isChecked();
                return true;
            },
            {});
    }

    // The screen's own messages for a bound box, in place of "caption + 不能为空/…":
    // `whenBlank` when it is required and blank, `whenUnreadable` when it cannot be
    // read (an empty text keeps the default).
    void messages(QWidget* box, const QString& whenBlank, const QString& whenUnreadable)
    {
        for (Field& f : m_fields) {
            if (f.widget != box) continue;
            f.blankMessage = whenBlank;
            f.unreadableMessage = whenUnreadable;
        }
    }

    void show(const R& r) const
    {
        for (const Field& f : m_fields) f.show(r);
    }

    // Reads every box into `r` in the order they were bound; stops at the first
    // box that is blank but required, or unreadable, and puts the focus there.
    BindResult read(R& r, bool focusInvalid = true) const
    {
        for (const Field& f : m_fields) {
            QString why;
            if (f.need == Required && f.blank && f.blank())
                why = f.blankMessage.isEmpty() ? f.label + f.emptyText : f.blankMessage;
            else if (!f.read(r))
                why = beyondRange(f) ? f.label + QStringLiteral("的") + Decimal::rangeRefusal(static_cast<const NumberBox*>(f.widget)->text())
                      : f.unreadableMessage.isEmpty() ? f.label + f.invalidText
                                                      : f.unreadableMessage;
            if (why.isEmpty()) continue;
            if (focusInvalid && f.widget && f.widget->isVisible()) f.widget->setFocus();
            BindResult failed = ::Outcome::refused<BindResult>(why);
            failed.widget = f.widget;
            failed.label = f.label;
            return failed;
        }
        return ::Outcome::done<BindResult>();
    }

    int size() const { return int(m_fields.size()); }

private:
    struct Field {
        QWidget* widget;
        QString label;
        std::function<void(const R&)> show;
        std::function<bool(R&)> read;
        std::function<bool()> blank;
        Need need;
        QString emptyText;              // after the label when a required box is blank
        QString invalidText;            // after the label when the box cannot be read
        QString blankMessage = {};      // the screen's own, when set
        QString unreadableMessage = {}; // the screen's own, when set
    };
    static inline const QString kEmpty = QStringLiteral("不能为空");

    // A number box holding a number too large for any amount: its refusal names the value.
    static bool beyondRange(const Field& f)
    {
        const auto* box = qobject_cast<const NumberBox*>(f.widget);
        return box && !Decimal::rangeRefusal(box->text()).isEmpty();
    }

    // `invalid` is the refusal of an unreadable box; a combo's says what a blank one lacks.
    void add(QWidget* w, const QString& label, Need need, const QString& invalid, std::function<void(const R&)> show,
             std::function<bool(R&)> read, std::function<bool()> blank)
    {
        const bool choice = invalid == QStringLiteral("必须选择");
        m_fields.append({w, label, std::move(show), std::move(read), std::move(blank), need, choice ? invalid : kEmpty,
                         choice || invalid.isEmpty() ? QStringLiteral("无效") : invalid});
    }

    QList<Field> m_fields;
};
