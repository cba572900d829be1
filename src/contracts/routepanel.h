#pragma once
// The panel that shows a contract's route steps ("他人审批情况" on the approval
// screen, "流转情况" on the contract screen): a grid of the steps and a close
// button, floating over the foot of the contract page.
#include <QList>

class Grid;
class QFrame;
class QPushButton;
class QWidget;
struct Session;

namespace contracts {

struct StepView;

class RoutePanel {
public:
    RoutePanel() = default;
    // A hidden panel of that width on the page.
    RoutePanel(QWidget* page, int width);

    // Fills the grid with the steps as fillRouteGrid does; returns the user's own opinion.
    QString fill(const QWidget* window, const QList<StepView>& steps, const Session& user, bool unsetDisagrees) const;
    // No steps listed.
    void clear() const;
    bool isShown() const;
    // Shows the panel near the left edge of the page, its foot just above the page's.
    void showOn(QWidget* page) const;

private:
    QFrame* frame = nullptr;      // Picture10
    Grid* grid = nullptr;         // MSFlexGrid1: 序, 部门, 审批人, 日期, 意见, 同意
    QPushButton* close = nullptr; // Command27 关闭
};
// A hidden panel of that width on the page.
RoutePanel makeRoutePanel(QWidget* page, int width);
// Fills the grid with the steps (the step's ID as row data); returns the opinion of
// the last step of the user's department and post (empty when none). An answered step
// whose agreement is empty shows "不同意" where `unsetDisagrees`, else nothing.
QString fillRouteGrid(Grid* grid, const QWidget* window, const QList<StepView>& steps, const Session& user, bool unsetDisagrees);
// Shows the panel near the left edge of the page, its foot just above the page's.
void showRoutePanel(const RoutePanel& p, QWidget* page);

} // namespace contracts
