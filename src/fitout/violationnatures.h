#pragma once
// "常用违章性质" (Picture3): the usual natures of a violation, one a row; the row under
// the pointer is highlighted, a click on it picks it for editing or deleting; a
// nature is added, renamed or deleted here. Opened over the violation screen.
#include <QList>
#include <functional>

#include "common/overlaypanel.h"
#include "fitout/violations.h"

class Grid;
class QLabel;
class QLineEdit;
class QPushButton;

class ViolationNaturesPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit ViolationNaturesPanel(QWidget* screen);

    // Called once the natures have changed (loaded, added, renamed or deleted).
    std::function<void()> onChanged;

    // Reads the natures and lists them.
    void load();
    // Closes the panel when it is open, else opens it at `at`; either way a new nature
    // is typed next.
    void toggleAt(const QPoint& at);

    void rowUnderPointer(double yTwips); // the pointer over MSFlexGrid2
    void highlightClicked();             // Picture8 / Label6
    void newClicked();                   // Command10
    void saveClicked();                  // Command11
    void deleteClicked();                // Command12

    const QList<fitout::Nature>& natures() const { return m_natures; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Grid* m_natureList = nullptr;          // MSFlexGrid2: the natures, one a row
    QFrame* m_highlightBar = nullptr;      // Picture8: over the row under the pointer
    QLabel* m_highlightText = nullptr;     // Label6: the highlighted row's nature, on the bar
    QLineEdit* m_natureBox = nullptr;      // Text5 "违章性质": the nature being edited
    QPushButton* m_newButton = nullptr;    // Command10 "新增" / "取消"
    QPushButton* m_saveButton = nullptr;   // Command11 "保存"
    QPushButton* m_deleteButton = nullptr; // Command12 "删除"
    QPushButton* m_closeButton = nullptr;  // Command13 "关闭"

    void setAdding(bool on); // a new nature typed, with Command10's caption
    void showHighlight(int row);

    QList<fitout::Nature> m_natures;
    bool m_adding = true; // the panel opens on a new nature (Command10 "取消")
};
