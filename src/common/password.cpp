/*
 * Hashes and checks passwords with libsodium and slows down repeated wrong ones. A stored value is
 * told apart by its prefix and then verified as a hash or compared as text. The counts per door
 * and the replaceable wait live in function statics for the whole run.
 */
#include "common/password.h"

#include <algorithm>

#include <QHash>
#include <QThread>
#include <sodium.h>

namespace {
bool ready()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QHash<int, int>& wrongCounts()
{
    static QHash<int, int> counts;
    return counts;
}

std::function<void(int)>& waiter()
{
    static std::function<void(int)> w;
    return w;
}
} // namespace

namespace password {

QString hash(const QString& plain)
{
    // An empty result means failure: the library did not start or the hash could not be computed,
    // for instance for lack of memory.
    if (!ready()) return QString();
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), (unsigned long long)p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

bool matches(const QString& stored, const QString& typed)
{
    if (isHash(stored)) {
        if (!ready()) return false;
        const QByteArray s = stored.toLatin1();
        const QByteArray t = typed.toUtf8();
        return crypto_pwhash_str_verify(s.constData(), t.constData(), (unsigned long long)t.size()) == 0;
    }
    // An empty stored value matches nothing, not even an empty typed password.
    return !stored.isEmpty() && stored == typed;
}

void checkAgainstNothing(const QString& typed)
{
    // A hash of random bytes made once a run: no typed text matches it.
    static const QString nothing = [] {
        QByteArray seed(32, '\0');
        if (ready()) randombytes_buf(seed.data(), size_t(seed.size()));
        return hash(QString::fromLatin1(seed.toHex()));
    }();
    (void)matches(nothing, typed);
}

int wrongPasswordDelay(int wrongInARow)
{
    if (wrongInARow <= 1) return 0;
    // The second wrong password gives 0 doublings and 1000 ms, the fifth 3 and 8000 ms, the sixth
    // and later ones 4 and 16000 ms.
    const int doublings = std::min(wrongInARow - 2, 4);
    return 1000 << doublings;
}

void noteWrong(Door door)
{
    // A door not seen before starts at 0, so its first wrong password counts 1 and returns without
    // waiting.
    const int n = ++wrongCounts()[int(door)];
    const int ms = wrongPasswordDelay(n);
    if (ms <= 0) return;
    if (waiter())
        waiter()(ms);
    else
        QThread::msleep(ulong(ms));
}

void noteRight(Door door)
{
    wrongCounts().remove(int(door));
}

int wrongInARow(Door door)
{
    return wrongCounts().value(int(door));
}

void setWaiterForTests(std::function<void(int ms)> w)
{
    waiter() = std::move(w);
}

} // namespace password
