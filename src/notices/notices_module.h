#pragma once
#include <QList>

#include "common/module.h"
#include "notices/layoutfile.h"

// Notice types with their fee items and using departments, and the notice layout designer.
AreaModule noticesModule();

// The demo installation's notice layout (type 商铺租金通知单, paper 210 x 148).
QList<NoticeLayoutRecord> demoNoticeLayout();
