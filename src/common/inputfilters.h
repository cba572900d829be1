#pragma once
// Number-only typing in text boxes, and the shared error-number message.
//
// A box that takes an amount, price, quantity, reading or size keeps only the
// keys its filter lets through. The filters work on character codes (8 Backspace,
// 13 Enter, 3 copy, 22 paste, 24 cut, 27 Escape): the code to keep is returned,
// 0 when the key is refused, and a refused key has shown its message.
#include <QObject>
#include <QString>

class DbError;

class QLineEdit;

// What a filter makes of one key: the code to keep (0 = refused) and the message
// to show for a refusal. Pure: nothing is shown.
struct KeyVerdict {
    int code = 0;
    QString message;
    bool accepted() const { return code != 0; }
};
KeyVerdict decideDecimalKey(int code, const QString& boxText);
KeyVerdict decideIntegerKey(int code);

// Digits, Backspace, Enter and "-" pass; "." passes once per box; anything else is
// refused with "只能输入数字和小数点" ("." again: "小数点已经存在").
int FilterDecimalKey(int code, const QLineEdit* box);
// Digits, Backspace, Enter and "-" pass; anything else is refused with "只能输入数字".
int FilterIntegerKey(int code, const QLineEdit* box = nullptr);

// The shared error message: the error number, one blank and the procedure that
// trapped it. The caller's caption is taken but not shown.
void ShowErrorNumber(int number, const QString& procedure, const QString& caption = QString());
// The same for a database failure: a failure of a known kind (a lost connection, a
// busy database) first says so in a plain sentence, then the number and procedure.
void ShowErrorNumber(const DbError& e, const QString& procedure, const QString& caption = QString());

// Installs a filter on a line edit: typed characters (and text an input method
// commits) go through FilterDecimalKey or FilterIntegerKey, and refused ones never
// reach the box. Cursor and editing keys that type nothing pass untouched. With
// allowClipboard, copy, cut and paste keys pass without the filter, as screens
// that let them through do.
class NumberKeyFilter : public QObject {
public:
    enum Kind { Decimal, Integer };
    NumberKeyFilter(QLineEdit* box, Kind kind, bool allowClipboard = false);
    static NumberKeyFilter* install(QLineEdit* box, Kind kind, bool allowClipboard = false);
    // The character code a key press stands for (0 for a key that types nothing, a
    // control shortcut other than copy, paste and cut among them).
    static int characterCode(int key, Qt::KeyboardModifiers mods, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int filter(int code) const;
    QLineEdit* m_box;
    Kind m_kind;
    bool m_allowClipboard;
};
