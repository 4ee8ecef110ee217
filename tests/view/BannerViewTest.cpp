// The status banner as the clerk sees it while the window works: dark green
// bold text on white, in a lowered bevel.

#include "CalculationView.h"
#include "ShowProgress.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace precifix;

namespace {

constexpr QRgb kDarkGreen = qRgb(0x00, 0x80, 0x40);  // 4227072, $00408000

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

class BannerView : public test::CalculationView {};

}  // namespace

TEST_F(BannerView, ShowsBoldDarkGreenTextOnWhiteInALoweredBevel) {
    ShowProgress(form, "Aguarde.... Gravando Produtos na loja VALDOR");
    auto* banner = widget<QLabel>("Panel1");
    ASSERT_TRUE(banner);
    ASSERT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->font().bold());
    const QImage image = banner->grab().toImage();
    ASSERT_FALSE(image.isNull());

    int green = 0, other = 0;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            const QRgb p = image.pixel(x, y);
            if (Distance(p, kDarkGreen) <= 8) ++green;
            // Smoothed edges mix the green with the white ground, nothing else.
            const double t = qRed(p) / 255.0;
            const QRgb mix =
                qRgb(qRed(p), qRound(0x80 + (255 - 0x80) * t), qRound(0x40 + (255 - 0x40) * t));
            if (Distance(p, mix) > 12) ++other;
        }
    }
    EXPECT_GT(green, 100) << "the text is dark green";
    EXPECT_EQ(other, 0) << "nothing but white and the text's green inside the bevel";
    EXPECT_EQ(image.pixel(image.width() / 2, 3), qRgb(255, 255, 255)) << "white ground";

    // Lowered: the upper and left edges are darker than the lower and right.
    const auto grey = [&](int x, int y) { return qGray(image.pixel(x, y)); };
    const int w = image.width(), h = image.height();
    EXPECT_LT(grey(w / 2, 0), grey(w / 2, h - 1));
    EXPECT_LT(grey(0, h / 2), grey(w - 1, h / 2));
}
