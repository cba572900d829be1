#pragma once
// The due months of a fee period's receivables from a chosen row on: the row button
// (Command12) on the receivables list beside a stored row, and the panel it opens over
// the screen (Picture3: the first due month Text9 as YYYYMM, the months paid at a time
// Text10, the command Command13). It checks what is typed, asks, and writes the due
// months of the rows it is handed; the button's owner lists the rows again.
#include <QObject>
#include <QList>
#include <functional>
#include <optional>

class OverlayPanel;
class QLineEdit;
class QPushButton;
class QRect;
class QToolButton;
class QWidget;

class DueMonthPanel : public QObject {
public:
    // The row button stands on `listViewport`, the panel opens over `screen`.
    DueMonthPanel(QWidget* screen, QWidget* listViewport, QObject* parent);

    // The row button over `cell` (the row's number), raised.
    void showRowButton(const QRect& cell);
    void hideRowButton();
    // Opens the panel beside the row button, focused on the first due month, or
    // closes it when it is open.
    void toggle();
    void close();
    // The typed due month and months emptied.
    void clearBoxes();

    // Checks the typed boxes, asks, and writes the due months of `ids` (in list order)
    // of `periodId`, then closes: the count of rows left as they were (processed or in
    // a closed month), none when refused, declined or failed (a message told why).
    std::optional<int> assign(qint64 periodId, const QList<qint64>& ids);

    // Command13 pressed.
    std::function<void()> onAssign;

private:
    QWidget* m_screen;
    QToolButton* m_rowButton = nullptr; // Command12
    OverlayPanel* m_panel = nullptr;    // Picture3
    QLineEdit* m_dueStart = nullptr;    // Text9
    QLineEdit* m_dueMonths = nullptr;   // Text10
    QPushButton* m_assign = nullptr;    // Command13
};
