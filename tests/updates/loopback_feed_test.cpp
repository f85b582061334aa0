#include "platform/updates/appcast/AppcastUpdater.h"
#include "platform/updates/appcast/UpdateAlertWindow.h"
#include "support/AccessibleNames.h"
#include "support/LogCapture.h"
#include "support/TemporaryDefaults.h"
#include "support/TestProgram.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>

using namespace platform;

namespace {

// An HTTP server on 127.0.0.1 that gives every request the same scripted
// answer: a whole response, or nothing at all.
class LoopbackServer : public QObject
{
public:
    LoopbackServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray& request = m_requests[socket];
                    request += socket->readAll();
                    if (!request.contains("\r\n\r\n")) {
                        return;
                    }
                    const QByteArray path = request.split(' ').value(1);
                    const QByteArray response = m_responses.value(path, m_response);
                    if (!response.isEmpty()) {
                        socket->write(response);
                        socket->disconnectFromHost();
                    }
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    // The answer to every request, or to those for path.
    void respond(const QByteArray& response) { m_response = response; }
    void respond(const QByteArray& path, const QByteArray& response)
    {
        m_responses.insert(path, response);
    }
    bool wasAsked() const { return !m_requests.isEmpty(); }

private:
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_requests;
    QByteArray m_response;
    QHash<QByteArray, QByteArray> m_responses;
};

QByteArray ok(const QByteArray& body, bool withLength = true)
{
    QByteArray head =
        "HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nConnection: close\r\n";
    if (withLength) {
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    return head + "\r\n" + body;
}

QByteArray feedWithNotesAt(const QString& notes)
{
    return "<rss xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"><channel>"
           "<item><sparkle:version>3.0</sparkle:version><sparkle:releaseNotesLink>" +
           notes.toUtf8() + "</sparkle:releaseNotesLink></item></channel></rss>";
}

QByteArray feedOffering(const QByteArray& version)
{
    return "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/"
           "sparkle\"><channel><item><title>Trovix</title>"
           "<link>https://www.quirkworks.com/trovix</link>"
           "<description>&lt;p&gt;Menus open faster.&lt;/p&gt;&lt;img "
           "src=\"https://tracker.example/pixel.png\"&gt;</description>"
           "<sparkle:version>" +
           version + "</sparkle:version></item></channel></rss>";
}

// Records what the updater tells, in order.
class RecordingDelegate : public UpdaterDelegate
{
public:
    void updaterDidFinishLoadingAppcast(Updater&) override { events.append("loaded"); }
    void updaterDidFindValidUpdate(Updater&, const AppcastItem& item) override
    {
        events.append("update " + item.version);
    }
    void updaterDidNotFindUpdate(Updater&) override { events.append("none"); }
    void updaterDidAbort(Updater&, const QString& message) override
    {
        events.append("abort " + message);
    }
    QStringList events;
};

} // namespace

// The network updater against a server on this computer: results, and every
// way a feed is refused without harm.
class LoopbackFeedTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_defaults = std::make_unique<TemporaryDefaults>();
        m_server = std::make_unique<LoopbackServer>();
        m_updater = std::make_unique<AppcastUpdater>(QStringLiteral("1.5"));
        m_updater->setDelegate(&m_delegate);
        m_delegate.events.clear();
        setFeed(m_server->url("/appcast.xml"));
    }
    void cleanup()
    {
        m_updater.reset();
        m_server.reset();
        m_defaults.reset();
        qunsetenv("TROVIX_UPDATE_TRANSFER_TIMEOUT_MS");
    }

    void reportsResult_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("newer") << QByteArray("1.10") << QStringList{"loaded", "update 1.10"};
        QTest::newRow("same") << QByteArray("1.5") << QStringList{"loaded", "none"};
    }
    void reportsResult()
    {
        QFETCH(QByteArray, version);
        QFETCH(QStringList, events);
        m_server->respond(ok(feedOffering(version)));
        QCOMPARE(runInformationCheck(), events);
        QVERIFY(m_defaults->defaults().hasStoredValue("SULastCheckTime"));
    }

    // Each refusal ends the check with a message and nothing else: no
    // "loaded" that would let a fallback record "up to date".
    void refuses_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("message");
        const QByteArray big(2 * 1024 * 1024, 'x');
        QTest::newRow("2 MB announced") << ok(big) << ""
                                        << "larger than 1 MB";
        QTest::newRow("2 MB unannounced") << ok(big, false) << ""
                                          << "larger than 1 MB";
        QTest::newRow("broken XML") << ok("<rss><channel><item>") << ""
                                    << "not a valid appcast";
        QTest::newRow("empty channel") << ok("<rss><channel/></rss>") << ""
                                       << "lists no versions";
        QTest::newRow("server error")
            << QByteArray("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n") << ""
            << "could not be loaded";
        QTest::newRow("redirect down to http")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: http://updates.invalid/a.xml\r\n"
                          "Content-Length: 0\r\n\r\n")
            << ""
            << "http://updates.invalid/a.xml, which is not allowed";
        QTest::newRow("credentials in the address")
            << QByteArray() << "https://user:secret@updates.invalid/appcast.xml"
            << "must not hold a user name or password";
        QTest::newRow("plain http elsewhere")
            << QByteArray() << "http://updates.invalid/appcast.xml"
            << "is not allowed";
    }
    void refuses()
    {
        QFETCH(QByteArray, response);
        QFETCH(QString, feed);
        QFETCH(QString, message);
        if (!feed.isEmpty()) {
            setFeed(feed);
        }
        m_server->respond(response);
        const QStringList events = runInformationCheck();
        QCOMPARE(events.size(), 1);
        QVERIFY2(events.first().startsWith("abort ") && events.first().contains(message),
                 qPrintable(events.first()));
        QVERIFY(!m_updater->isChecking());
    }

    // A server that takes the connection and never answers is given up
    // after the transfer timeout (shortened here).
    void timesOut()
    {
        qputenv("TROVIX_UPDATE_TRANSFER_TIMEOUT_MS", "300");
        const QStringList events = runInformationCheck();
        QVERIFY(m_server->wasAsked());
        QCOMPARE(events.size(), 1);
        QVERIFY2(events.first().contains("did not answer"), qPrintable(events.first()));
    }

    // A check the user asked for shows the update window; its notes are text
    // only, and "Skip This Version" is remembered for automatic checks.
    void showsUpdateWindow()
    {
        m_server->respond(ok(feedOffering("2.0")));
        QSignalSpy finished(m_updater.get(), &Updater::checkFinished);
        m_updater->checkForUpdates();
        QTRY_VERIFY(m_updater->updateAlertWindow() != nullptr &&
                    m_updater->updateAlertWindow()->isVisible());
        UpdateAlertWindow* window = m_updater->updateAlertWindow();
        QVERIFY(window->informativeText().contains("2.0"));
        QVERIFY(window->releaseNotesView()->toPlainText().contains("Menus open faster."));
        QVERIFY(window->downloadButton()->isEnabled());
        QCOMPARE(unnamedControls(window), QStringList());
        QCOMPARE(finished.size(), 0);
        window->skipButton()->click();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(m_defaults->defaults().stringForKey("SUSkippedVersion"), QStringLiteral("2.0"));
    }

    // A check the user asked for that fails says why in a message.
    void showsFailure()
    {
        m_server->respond(ok("<rss><channel><item>"));
        QSignalSpy finished(m_updater.get(), &Updater::checkFinished);
        m_updater->checkForUpdates();
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = visibleMessageBox()) != nullptr);
        QVERIFY2(box->informativeText().contains("not a valid appcast"),
                 qPrintable(box->informativeText()));
        QCOMPARE(finished.size(), 0);
        box->accept();
        QCOMPARE(finished.size(), 1);
    }

    // Release notes given as a link are loaded as text, under the same
    // rules as the feed.
    void loadsReleaseNotes_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("from this computer") << "/notes.html"
                                            << "Rewritten from scratch.";
        QTest::newRow("over plain http elsewhere") << "http://notes.invalid/notes.html"
                                                   << "could not be loaded";
    }
    void loadsReleaseNotes()
    {
        QFETCH(QString, notes);
        QFETCH(QString, shown);
        const QString address = notes.startsWith('/') ? m_server->url(notes) : notes;
        m_server->respond(ok(feedWithNotesAt(address)));
        m_server->respond("/notes.html", ok("<p><b>Rewritten</b> from scratch.</p>"));
        m_updater->checkForUpdates();
        QTRY_VERIFY(m_updater->updateAlertWindow() != nullptr);
        QTRY_VERIFY2(
            m_updater->updateAlertWindow()->releaseNotesView()->toPlainText().contains(shown),
            qPrintable(m_updater->updateAlertWindow()->releaseNotesView()->toPlainText()));
    }

    // Scheduled checks: due when the interval has passed since the last
    // one; quiet about a skipped version; failures go to the log only.
    void scheduledChecks_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("logged");
        QTest::newRow("skipped version")
            << ok(feedOffering("2.0")) << QStringList{"loaded", "none"} << "";
        QTest::newRow("newer than the skipped one")
            << ok(feedOffering("2.1")) << QStringList{"loaded", "update 2.1"} << "";
        QTest::newRow("broken feed")
            << ok("<rss>") << QStringList{"abort "}
            << "[Updates] automatic check failed: The update feed is not a valid appcast";
    }
    void scheduledChecks()
    {
        QFETCH(QByteArray, response);
        QFETCH(QStringList, events);
        QFETCH(QString, logged);
        LogCapture log;
        m_server->respond(response);
        m_defaults->defaults().setObject(QStringLiteral("2.0"), "SUSkippedVersion");
        m_defaults->defaults().setInteger(QDateTime::currentSecsSinceEpoch() - 2 * 86400,
                                          "SULastCheckTime");
        m_updater->setAutomaticallyChecksForUpdates(true);
        // An update's window stays open, so the check is followed by what
        // the delegate hears.
        QTRY_COMPARE_WITH_TIMEOUT(m_delegate.events.size(), events.size(), 20000);
        for (qsizetype i = 0; i < events.size(); ++i) {
            QVERIFY2(m_delegate.events.at(i).startsWith(events.at(i)),
                     qPrintable(m_delegate.events.at(i)));
        }
        if (!logged.isEmpty()) {
            QVERIFY2(log.lines().join('\n').contains(logged), qPrintable(log.lines().join('\n')));
        }
        // Nothing was shown for the failure; an update shows its window.
        QVERIFY(visibleMessageBox() == nullptr);
        QCOMPARE(m_updater->updateAlertWindow() != nullptr &&
                     m_updater->updateAlertWindow()->isVisible(),
                 events.last().startsWith("update"));
    }

    // Automatic checks switched in another process start and stop the
    // schedule here without a restart; a check that is due runs at once.
    void followsAutomaticChecksSwitchedElsewhere()
    {
        m_server->respond(ok(feedOffering("1.0")));
        m_defaults->defaults().setInteger(QDateTime::currentSecsSinceEpoch() - 2 * 86400,
                                          "SULastCheckTime");
        QVERIFY(m_defaults->defaults().synchronize());
        QVERIFY(!m_updater->hasScheduledCheck());

        UserDefaults otherProcess(m_defaults->filePath());
        otherProcess.setBool(true, "SUEnableAutomaticChecks");
        QVERIFY(otherProcess.synchronize());
        QTRY_COMPARE_WITH_TIMEOUT(m_delegate.events, (QStringList{"loaded", "none"}), 20000);
        QTRY_VERIFY(m_updater->hasScheduledCheck());

        otherProcess.setBool(false, "SUEnableAutomaticChecks");
        QVERIFY(otherProcess.synchronize());
        QTRY_VERIFY_WITH_TIMEOUT(!m_updater->hasScheduledCheck(), 10000);
    }

private:
    static QMessageBox* visibleMessageBox()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

    void setFeed(const QString& address)
    {
        m_defaults->defaults().setObject(address, QStringLiteral("SUFeedURL"));
    }

    QStringList runInformationCheck()
    {
        QSignalSpy finished(m_updater.get(), &Updater::checkFinished);
        m_updater->checkForUpdateInformation();
        // A check ends on its own well within this: the refusals at once,
        // the timeout after a fraction of a second.
        if (!finished.wait(20000)) {
            return {QStringLiteral("never finished")};
        }
        return m_delegate.events;
    }

    std::unique_ptr<TemporaryDefaults> m_defaults;
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<AppcastUpdater> m_updater;
    RecordingDelegate m_delegate;
};

TROVIX_TEST_MAIN(LoopbackFeedTest)
#include "loopback_feed_test.moc"
