#pragma once
// "装修登记": fit-outs of an office in a tree (running, and ended within a range),
// a registration's fields, its fees and its documents. The tree with its range
// (FitoutTreePanel), the registration's fields (FitoutRegistrationForm) and the
// documents (FitoutDocumentsPanel) are panels of their own,
// and four more keep their own rows: the fee grid (FitoutFeePanel: fees collected on sheets of the department's
// books, ticked rows printed receipt by receipt), the party and units of a new
// registration (FitoutPartyPanel), the end of fit-out unit by unit (FitoutEndPanel)
// and the refund of a fee as a payment claim (FitoutRefundPanel).
#include <QList>
#include <QWidget>
#include <functional>

#include "common/fields.h"
#include "fitout/fitoutdata.h"
#include "fitout/fitoutendpanel.h"
#include "fitout/fitoutdocumentspanel.h"
#include "fitout/fitoutfeepanel.h"
#include "fitout/fitoutpartypanel.h"
#include "fitout/fitoutregistrationform.h"
#include "fitout/fitoutrefundpanel.h"
#include "fitout/fitouttreepanel.h"

class DateBox;
class Grid;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frm装修登记 : public QWidget {
public:
    explicit frm装修登记(QWidget* parent = nullptr);

    // The office's registrations and the range of the ended ones: Combo1, TreeView1, Frame1.
    FitoutTreePanel* treePanel() const { return m_tree; }
    // The registration's own fields and marks: Text1(0..7), Check1.
    FitoutRegistrationForm* registrationForm() const { return m_form; }
    QPushButton* m_register = nullptr;        // Command1: 登记确定
    QPushButton* m_endFitout = nullptr;       // Command3: 装修结束处理
    QPushButton* m_violations = nullptr;      // Command16: 违章处理
    QPushButton* m_newRegistration = nullptr; // Command17: 新登记 / 取消登记
    // The registration's documents, "装修资料": Frame2, ListView1, Command4, Command5.
    FitoutDocumentsPanel* documentsPanel() const { return m_documents; }

    // The fees of the loaded registration and their receipts: MSFlexGrid1, its cell
    // editor and lists, Command8, Command9, Command10, Command20.
    FitoutFeePanel* feePanel() const { return m_fees; }
    // The party and units of a new registration, "新登记：选择装修户和单元": Picture4.
    FitoutPartyPanel* partyPanel() const { return m_party; }
    // Ending the units, "装修结束处理": Picture5.
    FitoutEndPanel* endPanel() const { return m_end; }
    // A collected fee's refund claim, "退款凭证": Picture2.
    FitoutRefundPanel* refundPanel() const { return m_refund; }

    void officeChosen();                             // Combo1
    void registrationClicked(QTreeWidgetItem* node); // TreeView1_NodeClick
    void newRegistrationClicked();                   // Command17
    void registerClicked();  // Command1
    void endFitoutClicked(); // Command3
    void violationsClicked();     // Command16

    qint64 loadedId() const { return m_loaded; }

private:
    void buildLeftSide(QHBoxLayout* main);
    void buildRightSide(QHBoxLayout* main);
    void buildBottomRow(QVBoxLayout* outer);
    void buildPanels();
    void resetRegistration(bool keepCaption);
    // A new registration being entered ("新登记" pressed; the button then cancels it), with Command17's caption.
    void setRegistering(bool on);
    // The loaded registration has ended (its last units with it).
    void registrationEnded();

    FitoutTreePanel* m_tree = nullptr;        // Combo1, TreeView1, Frame1
    FitoutRegistrationForm* m_form = nullptr; // Text1(0..7), Check1
    FitoutDocumentsPanel* m_documents = nullptr; // Frame2
    FitoutFeePanel* m_fees = nullptr;            // MSFlexGrid1 and its editors
    FitoutPartyPanel* m_party = nullptr;         // Picture4
    FitoutEndPanel* m_end = nullptr;             // Picture5
    FitoutRefundPanel* m_refund = nullptr;       // Picture2
    qint64 m_loaded = 0;
    bool m_registering = false;
    bool m_loadedRunning = false;
    QList<QLabel*> m_statusPanels;

    QPushButton* m_closeButton = nullptr; // Command2: 关闭
    QStatusBar* m_statusBar = nullptr;    // StatusBar1
};
