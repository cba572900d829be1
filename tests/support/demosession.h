#pragma once
// The demo installation's manager signed in through the login's own post choice:
// staff number admin (管理员) on post P01 经理 of department 0101 商业管理部, as a
// screen on a demo database expects the session. False when the demo has no such post.
bool signInDemoManager();
