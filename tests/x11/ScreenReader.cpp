/*
 * Runs Orca with a temporary home folder and learns what it says from its debug file. start()
 * prepares the environment and a Python start-up hook, launches Orca and waits for its greeting.
 * said() reads the whole file again on each call, and waitToSay() repeats that until a text turns
 * up. A caller can take the size of said() before an action and pass it as `from` to ignore older
 * speech.
 */
#include "ScreenReader.h"

#include "X11Session.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

namespace x11test {
namespace {

QString debugFile(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral("orca-debug.out"));
}

// Orca writes its debug file through Python's buffer, which holds the last
// utterances back until more follow; this start-up hook has the file written
// line by line instead.
const char kLineBufferedDebugFile[] = R"(import builtins
_open = builtins.open
def _line_buffered(file, mode='r', *args, **kwargs):
    if str(file).endswith('orca-debug.out') and not args and 'buffering' not in kwargs:
        kwargs['buffering'] = 1
    return _open(file, mode, *args, **kwargs)
builtins.open = _line_buffered
)";

} // namespace

ScreenReader::ScreenReader(const X11Session &session) : m_session(session) { }

ScreenReader::~ScreenReader()
{
    // Keeps the debug file beyond the temporary folder. The old copy is removed first because
    // QFile::copy() does not overwrite.
    if (const QString keep = qEnvironmentVariable("NIMBOLUX_ORCA_DEBUG"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(debugFile(m_home), keep);
    }
    if (m_orca.state() == QProcess::NotRunning)
        return;
    m_orca.terminate();
    if (!m_orca.waitForFinished(3000)) {
        m_orca.kill();
        m_orca.waitForFinished(3000);
    }
}

bool ScreenReader::start()
{
    if (QStandardPaths::findExecutable(QStringLiteral("orca")).isEmpty()) {
        m_error = QStringLiteral("no orca (scripts/packages/test-x11.list)");
        return false;
    }
    QProcessEnvironment env = m_session.environment();
    // No speech server: speech-dispatcher can be neither reached nor started
    // (its starter would wait on the server it spawned).
    const QString nowhere = m_home.filePath(QStringLiteral("no-speech-dispatcher"));
    env.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + nowhere);
    env.insert(QStringLiteral("SPEECHD_CMD"), nowhere);
    env.insert(QStringLiteral("HOME"), m_home.path());
    // Python imports a module named sitecustomize at start-up when it finds one on its path;
    // PYTHONPATH below leads it to this folder.
    QFile hook(m_home.filePath(QStringLiteral("sitecustomize.py")));
    if (!hook.open(QIODevice::WriteOnly) || hook.write(kLineBufferedDebugFile) < 0) {
        m_error = QStringLiteral("cannot write ") + hook.fileName();
        return false;
    }
    // Closing writes the buffered hook out before Orca starts and reads it.
    hook.close();
    env.insert(QStringLiteral("PYTHONPATH"), m_home.path());
    m_orca.setProcessEnvironment(env);
    // With both channels merged, the failure message below also holds what Orca wrote to standard
    // error.
    m_orca.setProcessChannelMode(QProcess::MergedChannels);
    m_orca.start(QStringLiteral("orca"),
        {QStringLiteral("--replace"), QStringLiteral("--user-prefs"),
            m_home.filePath(QStringLiteral("prefs")), QStringLiteral("--debug-file"),
            debugFile(m_home)});
    // A started process is not enough: Orca counts as up once its greeting is in the debug file,
    // within 30 seconds.
    if (!m_orca.waitForStarted(5000) || !waitToSay(QStringLiteral("Screen reader on"), 0, 30000)) {
        QFile log(debugFile(m_home));
        log.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("orca did not come up: ") + QString::fromUtf8(m_orca.readAll())
            + QStringLiteral("\nits log ends: ") + QString::fromUtf8(log.readAll().right(3000));
        return false;
    }
    return true;
}

QStringList ScreenReader::said() const
{
    QFile file(debugFile(m_home));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Each entry begins with its time; an utterance may hold line breaks.
    static const QRegularExpression entry(QStringLiteral("\n(?=\\d\\d:\\d\\d:\\d\\d\\.\\d+ - )"));
    // From "10:15:02.12 - SPEECH OUTPUT: 'OK  button'" this captures the text between the outer
    // quotes; simplified() then makes it "OK button". Entries of other kinds do not match and are
    // left out.
    static const QRegularExpression speech(
        QStringLiteral("^[\\d:.]+ - SPEECH OUTPUT: '(.*)'(\\{.*\\})?\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList utterances;
    for (const QString &text : QString::fromUtf8(file.readAll()).split(entry)) {
        const QRegularExpressionMatch match = speech.match(text);
        if (match.hasMatch())
            utterances << match.captured(1).simplified();
    }
    return utterances;
}

bool ScreenReader::waitToSay(const QString &text, qsizetype from, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            const QStringList all = said();
            // `from` is capped at the list's size, so with 3 utterances and `from` 5 the range is
            // empty and the wait goes on.
            return std::any_of(all.begin() + std::min(from, all.size()), all.end(),
                [&](const QString &utterance) { return utterance.contains(text); });
        },
        timeoutMs);
}

} // namespace x11test
