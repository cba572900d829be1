#pragma once
// "合同资料": the attachments of a contract as tiles (pictures first, then files) in
// a viewport scrolled by rows, on a panel of fixed width: its rows hold the same
// number of tiles whatever the window's size. A picture shows as a thumbnail that
// answers no click; a file as a named box that a click selects and a double click
// opens from its working copy. "添加" stores a file and "删除" the selected one, both
// only while the contract may still change.
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace contracts {

class ContractAttachments : public QGroupBox {
    Q_OBJECT
public:
    // The contract screen's panel is 8415 twips wide (ten tiles a row), the approval
    // screen's 9105 (eleven).
    static constexpr int kContractPanelTwips = 8415;
    static constexpr int kApprovalPanelTwips = 9105;
    explicit ContractAttachments(QWidget* parent, int panelTwips = kContractPanelTwips);

    // Tiles in one row of a panel `panelTwips` wide.
    static int tilesPerRow(int panelTwips);

    // Where "添加" gets its file and how an attachment is opened; tests replace them.
    static std::function<QString(QWidget*)>& chooseFile();
    static std::function<void(const QString&)>& openFile();

    // 附件列表: the contract's attachments, each with its working copy taken out.
    void list(qint64 contractId);
    // 清空附件: no tiles and no contract.
    void clear();
    // "添加" and "删除" offered (only before submission).
    void setEditable(bool on);
    // The panel without its add and delete buttons (the approval screen's).
    void removeEditButtons();

    void tileClicked(int index);       // Label3 (a thumbnail, Image1, answers no click)
    void tileDoubleClicked(int index); // Label3_DblClick
    void rowScrolled();                // VScroll1_Change
    // "添加".
    void addClicked(); // Command11
    // "删除": the selected attachment, after a question.
    void deleteClicked(); // Command8

    // The selected attachment (0 when none).
    qint64 selectedAttachmentId() const { return m_selected; }
    // The tiles' control names ("Image1_0", "Label3_0" …), one per attachment in list order.
    QStringList tileNames() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Controls by role, the control name beside each.
    QFrame* tileWindow = nullptr;    // Picture4: the window onto the tiles
    QFrame* tileSheet = nullptr;     // Picture7: the tiles, moved up and down inside that window
    QScrollBar* rowScroll = nullptr; // VScroll1: scrolls the tiles by rows

    void removeTiles();
    void placeTiles();
    void layoutViewport();

    QList<QLabel*> m_tiles;                // Image1 and Label3: the tiles, one per attachment in list order
    QPushButton* m_addButton = nullptr;    // Command11: add: "添加"
    QPushButton* m_deleteButton = nullptr; // Command8: delete: "删除"

    int m_panelTwips = kContractPanelTwips;
    qint64 m_contract = 0;
    QList<qint64> m_ids;
    QList<bool> m_thumbnails; // a tile showing its picture
    QList<QString> m_paths;
    qint64 m_selected = 0;
    int m_selectedIndex = -1;
};

} // namespace contracts
