// The README shows the calculation window as tools/demo.sh draws it without a
// display. The demo is run the same way here, on fresh demo databases, and
// its picture compared with the README's: a window laid out anew makes the
// test fail until the new picture replaces the old one.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pixels may differ where the window shows today's date and the times of
// the demo data; a moved or resized control changes many more.
constexpr double kLargestChangedShare = 0.01;

int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

TEST(ReadmePicture, IsTheDemoWindowAsItIsDrawnNow) {
    const QString readmePicture = QStringLiteral(PRECIFIX_SOURCE_DIR "/docs/demo-window.png");
    const QString fresh = QStringLiteral(PRECIFIX_BUILD_DIR "/readme-screenshot.png");
    QFile::remove(fresh);
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());

    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Under Xvfb, as a newcomer without a display runs it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
        env.remove(name);
    env.insert("PRECIFIX_DEMO_NO_BUILD", "1");
    env.insert("PRECIFIX_BUILD_DIR", PRECIFIX_BUILD_DIR);
    env.insert("PRECIFIX_DEMO_DATA", data.filePath("demo-data"));
    env.insert("PRECIFIX_SCREENSHOT", fresh);
    demo.setProcessEnvironment(env);
    demo.start("bash", {PRECIFIX_SOURCE_DIR "/tools/demo.sh"});
    ASSERT_TRUE(demo.waitForFinished(180000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    const QImage now(fresh);
    const QImage shown(readmePicture);
    ASSERT_FALSE(now.isNull()) << demo.readAllStandardOutput().toStdString();
    ASSERT_FALSE(shown.isNull()) << readmePicture.toStdString();
    const std::string renew = "copy " + fresh.toStdString() + " to " + readmePicture.toStdString();
    ASSERT_EQ(now.size(), shown.size()) << renew;
    qint64 changed = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            changed += ChannelDistance(now.pixel(x, y), shown.pixel(x, y)) > 32;
    const double share = static_cast<double>(changed) / (now.width() * now.height());
    EXPECT_LE(share, kLargestChangedShare) << changed << " pixels changed: " << renew;
}
