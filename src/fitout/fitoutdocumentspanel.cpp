/*
 * Keeps a list of stored documents in step with the database: the store is changed first, and the
 * list follows only when that succeeded. Each entry carries the stored file's ID as user data,
 * which deleting and opening read back. The panel holds no registration itself but asks two
 * callbacks for the loaded ID and the running state, so setRegistration must come before load or a
 * click. load, clear and worksEnded set the buttons to match the state of the screen.
 */
#include "fitout/fitoutdocumentspanel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/blob.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/text.h"
#include "fitout/fitoutdata.h"
#include "fitout/fitoutscreenparts.h"
#include "fitout/violationrules.h"
#include "fitout/violations.h"

using namespace fitout::fitoutscreen;

FitoutDocumentsPanel::FitoutDocumentsPanel(QWidget* screen) : QGroupBox(S("装修资料"), screen)
{
    setObjectName(S("Frame2"));
    auto* rows = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(S("ListView1"));
    m_list->setMaximumHeight(96);
    rows->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    m_addButton = namedButton(this, S("添加资料"), S("Command4"));
    m_removeButton = namedButton(this, S("删除资料"), S("Command5"));
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_removeButton);
    rows->addLayout(buttons);
    m_addButton->setEnabled(false);
    m_removeButton->setEnabled(false);

    connect(m_addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { removeClicked(); });
    // Documents of an ended registration stay as they are: a click offers deleting only while the works go on.
    connect(m_list, &QListWidget::itemClicked, this, [this] { m_removeButton->setEnabled(m_loaded() != 0 && m_running()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { documentOpened(); });
}

void FitoutDocumentsPanel::setRegistration(std::function<qint64()> loaded, std::function<bool()> running)
{
    // Both functions are later called without a check for being empty, and calling an empty
    // std::function throws, so they must be set before the list or its buttons are used.
    m_loaded = std::move(loaded);
    m_running = std::move(running);
}

std::function<QString(QWidget*)>& FitoutDocumentsPanel::chooser()
{
    // One function object serves all panels; assigning through the returned reference replaces the
    // chooser for all of them. An empty path means the user cancelled.
    static std::function<QString(QWidget*)> f = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, S("添加资料"), QString(), S("所有文件 (*)"));
    };
    return f;
}

void FitoutDocumentsPanel::clear()
{
    m_list->clear();
    m_addButton->setEnabled(false);
    m_removeButton->setEnabled(false);
}

void FitoutDocumentsPanel::worksEnded()
{
    m_addButton->setEnabled(false);
    m_removeButton->setEnabled(false);
}

void FitoutDocumentsPanel::addItem(qint64 id, const QString& name)
{
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), name, m_list);
    item->setData(Qt::UserRole, id);
}

void FitoutDocumentsPanel::load(qint64 registration)
{
    m_addButton->setEnabled(m_running());
    m_removeButton->setEnabled(m_running());
    m_list->clear();
    // Stays empty when the read fails, so after a reported failure the list shows nothing rather
    // than the documents of the registration before.
    QList<fitout::StoredFile> files;
    runGuarded([&] { files = fitout::registrationFiles(Db::shared(), registration); }, reportFitOutFailure);
    for (const fitout::StoredFile& f : files) addItem(f.id, f.name);
}

void FitoutDocumentsPanel::addClicked()
{
    const qint64 loaded = m_loaded();
    if (loaded == 0) return;
    const QString path = chooser()(parentWidget());
    if (path.isEmpty()) return;
    // The names already shown are compared with the chosen path before anything is stored; a
    // refusal ends here with its message.
    QStringList listed;
    for (int i = 0; i < m_list->count(); ++i) listed << m_list->item(i)->text();
    const QString refusal = fitout::duplicateRefusal(listed, path);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    // A reported failure and a call that stored nothing both leave the list as it was.
    std::optional<fitout::StoredFile> stored;
    BoxPrompter boxes;
    if (!runGuarded([&] { stored = fitout::addRegistrationFile(Db::shared(), loaded, path, boxes); }, reportFitOutFailure) || !stored)
        return;
    addItem(stored->id, stored->name);
}

void FitoutDocumentsPanel::removeClicked()
{
    QListWidgetItem* item = m_list->currentItem();
    const qint64 loaded = m_loaded();
    if (!item || loaded == 0) return;
    if (!Messages::askYesNo(S("确认要删除 ") + item->text() + S(" 附件?"))) return;
    if (!runGuarded([&] { fitout::deleteRegistrationFile(Db::shared(), loaded, item->data(Qt::UserRole).toLongLong()); },
                    reportFitOutFailure))
        return;
    // Deleting a QListWidgetItem also takes it out of its list. The selection is then dropped, so
    // the next deletion needs a fresh click on an entry.
    delete item;
    m_list->setCurrentItem(nullptr);
    m_removeButton->setEnabled(false);
}

void FitoutDocumentsPanel::documentOpened()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const fitout::StoredFile file{item->data(Qt::UserRole).toLongLong(), item->text(), QString()};
    // Only a document or a picture is handed to the desktop, judged by the copy it opens.
    if (!isOpenableAttachment(fitout::registrationCopyPath(file))) {
        Messages::info(S("该资料不是文档或图片文件，为安全起见不能直接打开！"));
        return;
    }
    QString path;
    if (!runGuarded([&] { path = fitout::registrationFileCopy(Db::shared(), file.id); }, reportFitOutFailure)) return;
    attachmentOpener()(path);
}
