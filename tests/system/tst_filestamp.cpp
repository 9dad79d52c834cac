#include "system/FileStamp.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;
using numiva::test::writeFile;

namespace {

void setTime(const QString& path, const QDateTime& time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

}  // namespace

class TestFileStamp : public QObject {
    Q_OBJECT
private slots:
    // Every kind of change shows, each by itself, and an untouched file shows none.
    void changes_data()
    {
        QTest::addColumn<QByteArray>("now");       // the content afterwards (empty with deleted)
        QTest::addColumn<int>("timeShift");       // seconds the modification time moves
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("expected");
        using C = FileStamp::Change;
        QTest::newRow("untouched") << QByteArray("Имя;1\r\n") << 0 << false << int(C::None);
        QTest::newRow("same size, other content, same time") << QByteArray("Имя;2\r\n") << 0 << false << int(C::Content);
        QTest::newRow("only the time") << QByteArray("Имя;1\r\n") << 10 << false << int(C::Time);
        QTest::newRow("longer") << QByteArray("Имя;1\r\nОльга;0\r\n") << 10 << false
                                << int(C::Size | C::Time | C::Content);
        QTest::newRow("deleted") << QByteArray() << 0 << true << int(C::Deleted);
    }
    void changes()
    {
        QFETCH(QByteArray, now);
        QFETCH(int, timeShift);
        QFETCH(bool, deleted);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("список.csv"));
        const QByteArray content("Имя;1\r\n");
        QVERIFY(writeFile(path, content));
        const QDateTime time = QDateTime::currentDateTimeUtc().addSecs(-100);
        setTime(path, time);
        const FileStamp stamp = FileStamp::ofContent(path, content);
        QCOMPARE(stamp.changesTo(FileStamp::ofFile(path)), FileStamp::Changes());
        QCOMPARE(stamp.sha256(), FileStamp::ofFile(path).sha256());

        if (deleted) {
            QVERIFY(QFile::remove(path));
        } else {
            QVERIFY(writeFile(path, now));
            setTime(path, time.addSecs(timeShift));
        }
        QCOMPARE(int(stamp.changesSince()), expected);
    }

    // A stamp taken from what was read: a file that changed between the read and the stamp shows
    // as changed.
    void stampOfWhatWasRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.csv"));
        QVERIFY(writeFile(path, "new"));
        const FileStamp stamp = FileStamp::ofContent(path, "older");
        QVERIFY(stamp.changesSince().testFlag(FileStamp::Change::Content));
        QVERIFY(stamp.changesSince().testFlag(FileStamp::Change::Size));
    }

    void nullStampSeesNothing()
    {
        QCOMPARE(FileStamp().changesSince(), FileStamp::Changes());
        QVERIFY(FileStamp().isNull());
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
