/*
 * Chooses the first of admin's current posts whose fifth field is P01; without one, no post is
 * chosen.
 */
#include "support/demosession.h"

#include "app/login.h"
#include "common/db.h"

namespace login = app::login;

bool signInDemoManager()
{
    for (const login::PostRow& p : login::currentPosts(Db::shared(), QStringLiteral("admin"))) {
        if (p.fields.at(4) == QStringLiteral("P01")) {
            login::choosePost(p);
            return true;
        }
    }
    return false;
}
