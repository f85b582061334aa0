#include "platform/updates/FeedUrlPolicy.h"
#include "support/TestProgram.h"

#include <QTest>

using namespace platform;

// Which addresses the updater loads from, follows and opens. Decided on the
// address alone: nothing here connects anywhere.
class FeedAddressTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void feedAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://trovix.quirkworks.com/appcast.xml" << true;
        QTest::newRow("https on a port") << "https://updates.example.org:8443/feed" << true;
        QTest::newRow("http elsewhere") << "http://trovix.quirkworks.com/appcast.xml" << false;
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8000/appcast.xml" << true;
        QTest::newRow("http on 127.1.2.3") << "http://127.1.2.3/appcast.xml" << true;
        QTest::newRow("http on ::1") << "http://[::1]:8000/appcast.xml" << true;
        QTest::newRow("http on localhost") << "http://LocalHost:8000/appcast.xml" << true;
        QTest::newRow("http on a private address") << "http://192.168.1.10/feed" << false;
        QTest::newRow("http on 0.0.0.0") << "http://0.0.0.0/feed" << false;
        QTest::newRow("loopback lookalike name") << "http://127.0.0.1.example.com/feed" << false;
        QTest::newRow("localhost lookalike name") << "http://localhost.example.com/feed" << false;
        QTest::newRow("http on mapped loopback") << "http://[::ffff:127.0.0.1]/feed" << true;
        QTest::newRow("local file") << "file:///tmp/appcast.xml" << true;
        QTest::newRow("file on another host") << "file://server/share/appcast.xml" << false;
        QTest::newRow("credentials in the address") << "https://user:secret@example.org/f" << false;
        QTest::newRow("ftp") << "ftp://example.org/appcast.xml" << false;
        QTest::newRow("relative") << "appcast.xml" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("https without a host") << "https:///appcast.xml" << false;
    }
    void feedAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(FeedUrlPolicy::isAllowedFeedUrl(QUrl(address)), allowed);
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https to https") << "https://a.example/f"
                                        << "https://b.example/f" << true;
        QTest::newRow("https down to http") << "https://a.example/f"
                                            << "http://b.example/f" << false;
        QTest::newRow("https to http loopback") << "https://a.example/f"
                                                << "http://127.0.0.1/f" << false;
        QTest::newRow("https to a file") << "https://a.example/f"
                                         << "file:///etc/passwd" << false;
        QTest::newRow("loopback to loopback") << "http://127.0.0.1:1/f"
                                              << "http://localhost:2/f" << true;
        QTest::newRow("loopback up to https") << "http://127.0.0.1/f"
                                              << "https://a.example/f" << true;
        QTest::newRow("loopback out to http") << "http://127.0.0.1/f"
                                              << "http://a.example/f" << false;
    }
    void redirects()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(FeedUrlPolicy::isAllowedRedirect(QUrl(from), QUrl(to)), allowed);
    }

    // Release notes named by the feed: a feed from the network may name web
    // pages only; one from this computer may also name local files and
    // loopback services.
    void releaseNotes_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("allowed");
        const QString remote = QStringLiteral("https://trovix.quirkworks.com/appcast.xml");
        QTest::newRow("remote feed, https notes")
            << remote << "https://trovix.quirkworks.com/notes/2.0.html" << true;
        QTest::newRow("remote feed, notes on another https host")
            << remote << "https://cdn.example.org/notes.html" << true;
        QTest::newRow("remote feed, a private key")
            << remote << "file:///home/u/.ssh/id_rsa" << false;
        QTest::newRow("remote feed, a device") << remote << "file:///dev/zero" << false;
        QTest::newRow("remote feed, a local service")
            << remote << "http://127.0.0.1:631/admin" << false;
        QTest::newRow("remote feed, localhost") << remote << "http://localhost:8080/" << false;
        QTest::newRow("remote feed, mapped loopback")
            << remote << "http://[::ffff:127.0.0.1]:80/" << false;
        QTest::newRow("remote feed, plain http") << remote << "http://example.org/notes" << false;
        QTest::newRow("remote feed, credentials")
            << remote << "https://user:pw@example.org/notes" << false;
        QTest::newRow("remote feed, other scheme") << remote << "ftp://example.org/notes" << false;
        QTest::newRow("loopback feed, loopback notes")
            << "http://127.0.0.1:8000/appcast.xml"
            << "http://127.0.0.1:8000/notes.html" << true;
        QTest::newRow("loopback feed, file notes") << "http://localhost:8000/appcast.xml"
                                                   << "file:///tmp/notes.html" << true;
        QTest::newRow("loopback feed, https notes") << "http://127.0.0.1:8000/appcast.xml"
                                                    << "https://example.org/notes" << true;
        QTest::newRow("loopback feed, plain http elsewhere") << "http://127.0.0.1:8000/appcast.xml"
                                                             << "http://example.org/notes" << false;
        QTest::newRow("file feed, file notes") << "file:///tmp/appcast.xml"
                                               << "file:///tmp/notes.html" << true;
        QTest::newRow("file feed, loopback notes") << "file:///tmp/appcast.xml"
                                                   << "http://[::1]:9/notes" << true;
        QTest::newRow("disallowed feed, https notes") << "http://example.org/appcast.xml"
                                                      << "https://example.org/notes" << false;
    }
    void releaseNotes()
    {
        QFETCH(QString, feed);
        QFETCH(QString, notes);
        QFETCH(bool, allowed);
        QCOMPARE(FeedUrlPolicy::isAllowedReleaseNotes(QUrl(feed), QUrl(notes)), allowed);
    }

    // Links from the feed go to the user's browser: web pages only.
    void links_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https page") << "https://www.quirkworks.com/trovix" << true;
        QTest::newRow("http page") << "http://www.quirkworks.com/trovix" << false;
        QTest::newRow("loopback page") << "http://127.0.0.1:8000/download" << true;
        QTest::newRow("local program") << "file:///usr/bin/xterm" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other scheme") << "x-quirkworks-help://default/x" << false;
    }
    void links()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(FeedUrlPolicy::isAllowedLink(QUrl(address)), allowed);
    }
};

TROVIX_TEST_GUILESS_MAIN(FeedAddressTest)
#include "feed_address_test.moc"
