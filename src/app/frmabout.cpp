/*
 * Lays out the about window and starts an external system monitor from it. The constructor builds
 * the widgets, fills in the version from build-time macros and wires the two buttons, one to
 * closeScreen() and the other to StartSysInfo(). StartSysInfo() asks findSysInfoProgram() for a
 * path at each click, and the window keeps nothing between clicks.
 */
#include "app/frmabout.h"
#include "app/programmark.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "common/controls.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/windowhost.h"

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于Quillmere2011版"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(programMark(48));

    m_productLine = new QLabel(this);
    m_productLine->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = m_productLine->font();
    // Scaled from the label's own font, so a 10 point font gives 14 points.
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    m_productLine->setFont(tf);
    versionCaption = new QLabel(QStringLiteral("版本"), this);
    versionCaption->setObjectName(QStringLiteral("lblVersion"));
    m_productName = new QLabel(this);
    m_productName->setObjectName(QStringLiteral("Label7"));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    okButton = namedButton(this, QStringLiteral("确定"), QStringLiteral("cmdOK"));
    sysInfoButton = namedButton(this, QStringLiteral("系统信息"), QStringLiteral("cmdSysInfo"));

    auto* lay = new QGridLayout(this);
    // The picture spans rows 0 to 2 while the texts fill only rows 0 and 1, so the separator has
    // to start at row 3.
    lay->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    lay->addWidget(m_productLine, 0, 1, 1, 2);
    lay->addWidget(versionCaption, 1, 1);
    lay->addWidget(m_productName, 1, 2);
    lay->addWidget(line, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(sysInfoButton);
    lay->addLayout(buttons, 4, 0, 1, 3);
    lay->setColumnStretch(2, 1);
    setMinimumWidth(380);

    m_productLine->setText(QStringLiteral("Quillmere2011版的一部分"));
    m_productName->setText(QStringLiteral("Halvenor%1.%2.%3").arg(CORVANTA_VERSION_MAJOR).arg(CORVANTA_VERSION_MINOR).arg(CORVANTA_VERSION_PATCH));

    connect(okButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(sysInfoButton, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Runs at each show event, so a window hidden and shown again is centred anew.
    CenterChildForm(this);
}

QString frmAbout::findSysInfoProgram()
{
    const QString configured = AppSettings::value(QStringLiteral("Installation/SysInfoProgram"));
    // A configured path is final: if it is not executable the result is empty, and the desktop
    // tools below are not tried.
    if (!configured.isEmpty()) return QFileInfo(configured).isExecutable() ? configured : QString();
    // The order is the preference: the first name found on the path wins.
    for (const char* name : {"gnome-system-monitor", "hardinfo", "ksysguard", "xfce4-taskmanager"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty()) return p;
    }
    return QString();
}

void frmAbout::StartSysInfo()
{
    const QString program = findSysInfoProgram();
    // The empty test comes first, so startDetached() is not called without a program. It reports
    // only whether the process started; a program that fails later brings no message.
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        Messages::show(QStringLiteral("此时系统信息不可用"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
    }
}
