/*
 * Runs the modal dialog for the violations of one registration: a list on the left, an editor and
 * attachment strip under it, and the commands on the right. The list is read on the first show, so
 * the registration id has to be set before that. From then on the current row and m_adding decide
 * what a command means: saving either adds a record or updates the picked one. Ending a violation,
 * or picking an ended one, locks saving, ending and the attachments.
 */
#include "fitout/frm装修违章处理.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/fields.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "fitout/fitoutscreenparts.h"
#include "fitout/violationattachments.h"
#include "fitout/violationeditor.h"
#include "fitout/violationlist.h"
#include "fitout/violationnatures.h"
#include "fitout/violationpreview.h"

using fitout::fitoutscreen::reportFitOutFailure;

frm装修违章处理::frm装修违章处理(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm装修违章处理"));
    setWindowTitle(S("装修违章处理"));
    setModal(true);
    resize(980, 680);
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    left->addWidget(new QLabel(S("违章记录"), this));
    m_list = new ViolationList(this);
    left->addWidget(m_list, 2);
    // The editor builds into the left column and gets a callback that makes the attachment strip
    // at its place there. m_attachments has to be set by the time the constructor returns, as the
    // lines below use it.
    m_editor = new ViolationEditor(this, left, [&] { m_attachments = new ViolationAttachmentStrip(this, left); });

    auto* buttons = new QVBoxLayout;
    m_new = namedButton(this, S("新违章记录"), S("Command4"));
    m_save = namedButton(this, S("保存"), S("Command5"));
    m_print = namedButton(this, S("打印违章处理单"), S("Command14"));
    m_end = namedButton(this, S("违章处理结束"), S("Command7"));
    m_close = namedButton(this, S("关闭"), S("Command8"));
    for (QPushButton* b : {m_new, m_save, m_print, m_end, m_close}) {
        b->setMinimumWidth(112);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);

    m_natures = new ViolationNaturesPanel(this);
    m_preview = new ViolationSheetPreview(this);

    m_attachments->violation = [this] { return m_list->currentViolation(); };
    m_attachments->recordingNew = [this] { return addingNew(); };
    // Set before load() below, so that natures reported by the first load reach the editor.
    m_natures->onChanged = [this] { m_editor->setNatureChoices(m_natures->natures()); };

    // Opening: the staff of the operator's department, the natures, both dates today.
    runGuarded([&] { m_editor->setStaff(collection::collectors(Db::shared(), Session::current().CurrentDeptNo)); }, reportFitOutFailure);
    m_editor->unchooseStaff();
    m_natures->load();
    m_editor->datesToday();
    // "保存" waits for a violation picked or new-record mode: an unpicked one is never overwritten.
    m_save->setEnabled(false);
    m_end->setEnabled(false);
    m_attachments->setButtonsEnabled(false);

    connect(m_list, &Grid::cellClickedAt, this, [this](int, int) { violationPicked(); });
    connect(m_new, &QPushButton::clicked, this, [this] { newClicked(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_end, &QPushButton::clicked, this, [this] { endClicked(); });
    connect(m_close, &QPushButton::clicked, this, [this] { reject(); });
    m_editor->onNatures = [this] { naturesClicked(); };
    connect(m_print, &QPushButton::clicked, this, [this] { printClicked(); });
}

frm装修违章处理::~frm装修违章处理() = default;

void frm装修违章处理::setAdding(bool on)
{
    m_adding = on;
    m_new->setText(on ? S("取消新增违章记录") : S("新违章记录"));
}

void frm装修违章处理::showEvent(QShowEvent* e)
{
    // In the middle of the main window, whatever opened it.
    if (!m_loaded) CenterChildForm(this);
    // Centring is done only before the first load, so a dialog shown again stays where the
    // operator moved it.
    QDialog::showEvent(e);
    loadOnce();
}

void frm装修违章处理::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The preview covers the dialog without being in its layout, so its size must follow by hand.
    if (m_preview->isVisible()) m_preview->setGeometry(rect());
}

void frm装修违章处理::loadOnce()
{
    if (m_loaded) return;
    // Set before the query, so a failed read is reported once and not repeated at each show.
    m_loaded = true;
    m_preview->hide();
    QList<fitout::Violation> list;
    if (!runGuarded([&] { list = fitout::violations(Db::shared(), registrationId()); }, reportFitOutFailure)) return;
    m_list->showAll(list);
    // With no violations there is nothing to pick, so the dialog starts in new-record mode with
    // saving enabled.
    if (list.isEmpty()) {
        setAdding(true);
        m_save->setEnabled(true);
    }
    m_attachments->clear();
}

void frm装修违章处理::violationPicked()
{
    if (!m_list->hasViolations()) return;
    std::optional<fitout::Violation> v;
    // The record is read again by its id, so the editor shows what is stored. On a failed read or
    // a missing record the editor, buttons and mode stay as they were.
    if (!runGuarded([&] { v = fitout::violation(Db::shared(), m_list->currentViolation()); }, reportFitOutFailure) || !v) return;
    m_editor->showViolation(*v);
    const bool open = !v->isEnded();
    m_save->setEnabled(open);
    m_end->setEnabled(open);
    m_attachments->setButtonsEnabled(open);
    m_attachments->listFiles(v->id);
    setAdding(false);
    m_list->selectWholeRow();
    // saveClicked demands this mark before it updates an existing record.
    m_list->setPicked();
}

void frm装修违章处理::newClicked()
{
    if (!addingNew()) {
        setAdding(true);
        m_editor->clearForNew();
        m_save->setEnabled(true);
        m_end->setEnabled(false);
        m_attachments->setButtonsEnabled(false);
        m_attachments->clear();
        m_editor->focusNature();
        return;
    }
    // The second press cancels the new entry by loading the current violation again. With an empty
    // list there is nothing to go back to, and new-record mode stays on.
    if (!m_list->hasViolations()) return;
    violationPicked();
}

void frm装修违章处理::saveClicked()
{
    fitout::Violation v = m_editor->typed();
    const bool adding = addingNew();
    // An update needs a picked row with a real id; a new record needs neither.
    if (!adding && (!m_list->picked() || m_list->currentViolation() == 0)) return;
    if (!runGuarded(
            [&] {
                if (adding) {
                    v.id = fitout::addViolation(Db::shared(), registrationId(), v);
                } else {
                    v.id = m_list->currentViolation();
                    fitout::updateViolation(Db::shared(), v);
                }
                // Read back so that the row shows the stored values; if no record is found, the
                // typed ones are kept.
                v = fitout::violation(Db::shared(), v.id).value_or(v);
            },
            reportFitOutFailure))
        return;
    // The new row must exist and be current before fillRow writes to Row(), or the values would
    // land in the row of another violation.
    if (adding) m_list->appendCurrent();
    m_list->fillRow(m_list->Row(), v);
    m_list->selectWholeRow();
    setAdding(false);
    // Attachments open only now, when the record has an id they can belong to.
    m_attachments->setButtonsEnabled(true);
}

void frm装修违章处理::endClicked()
{
    const qint64 id = m_list->currentViolation();
    // A new entry has to be saved before it can be ended.
    if (id == 0 || addingNew()) return;
    const QString opinion = m_editor->opinion(), handler = m_editor->handler();
    if (!runGuarded([&] { fitout::closeViolation(Db::shared(), id, m_editor->closedOn(), opinion, handler); }, reportFitOutFailure))
        return;
    // The row and buttons are changed directly, without reading the list again.
    m_list->setCurrentHandling(S("处理结束"));
    m_save->setEnabled(false);
    m_end->setEnabled(false);
    m_attachments->setButtonsEnabled(false);
}

void frm装修违章处理::naturesClicked()
{
    m_natures->toggleAt(m_editor->lawBoxCorner(this));
}

void frm装修违章处理::printClicked()
{
    // The sheet comes from the editor, with no read of the stored record here.
    m_preview->showSheet(m_editor->sheet(AppSettings::companyName()));
}
