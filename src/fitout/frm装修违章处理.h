#pragma once
// "装修违章处理": the violations of one fit-out registration (its ID handed over with
// setRegistrationId), opened modally from the registration screen. The screen wires
// its panels: the list of violations, the editor of the one picked or being recorded
// (with its state line), its pictures and documents as a strip of tiles, the panel of
// usual natures, and the printed violation sheet previewed over the window. It holds
// what they share: the registration, whether a new violation is being recorded, and
// the commands on the violation.
#include <QDialog>

class QPushButton;
class ViolationAttachmentStrip;
class ViolationEditor;
class ViolationList;
class ViolationNaturesPanel;
class ViolationSheetPreview;

class frm装修违章处理 : public QDialog {
public:
    explicit frm装修违章处理(QWidget* parent = nullptr);
    ~frm装修违章处理() override;

    // The registration whose violations the window shows; set before it is shown.
    void setRegistrationId(qint64 id) { m_registrationId = id; }
    qint64 registrationId() const { return m_registrationId; }
    // A new violation being recorded ("新违章记录" pressed; the button then cancels it).
    bool addingNew() const { return m_adding; }

    // Lists the violations on the first activation after opening.
    void loadOnce();        // Form_Activate
    void violationPicked(); // a click on MSFlexGrid1
    void newClicked();      // Command4: a new violation, or cancels it
    void saveClicked();     // Command5
    void endClicked();      // Command7
    void naturesClicked();  // Command9: opens or closes the natures panel
    void printClicked();    // Command14: the sheet previewed

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setAdding(bool on); // the mode and Command4's caption together

    qint64 m_registrationId = 0;
    bool m_loaded = false;
    bool m_adding = false;

    ViolationList* m_list = nullptr;                   // MSFlexGrid1
    ViolationEditor* m_editor = nullptr;               // DTPicker1 … Label3
    ViolationAttachmentStrip* m_attachments = nullptr; // Command1-3, Picture2
    ViolationNaturesPanel* m_natures = nullptr;        // Picture3
    ViolationSheetPreview* m_preview = nullptr;        // Picture4
    QPushButton* m_new = nullptr;                      // Command4
    QPushButton* m_save = nullptr;                     // Command5
    QPushButton* m_print = nullptr;                    // Command14
    QPushButton* m_end = nullptr;                      // Command7
    QPushButton* m_close = nullptr;                    // Command8
};
