#include "base/VnDebug.h"

#include "VnTestSupport.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

volatile int gDepthSeen = 0;

// Calls ErrorLocationText with `depth` extra frames of its own on the stack.
__attribute__((noinline)) void LocationAtDepth(int depth, QString& out, int frameCount)
{
    if (depth > 0)
        LocationAtDepth(depth - 1, out, frameCount);
    else
        Vn::Kernel::ErrorLocationText(out, frameCount);
    gDepthSeen = gDepthSeen + 1;  // keeps the recursion from becoming a loop
}

QStringList Lines(const QString& text)
{
    EXPECT_TRUE(text.isEmpty() || text.endsWith(QLatin1Char('\n')));
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

}  // namespace

TEST(ErrorLocationText, OneLinePerFrame)
{
    QString out = QStringLiteral("Context\n");
    LocationAtDepth(20, out, 5);
    ASSERT_TRUE(out.startsWith(QStringLiteral("Context\n")));
    const QStringList lines = Lines(out.mid(8));
    EXPECT_EQ(lines.size(), 5);
    const QRegularExpression form(QStringLiteral("^(.+) in (.+): line: (.+)$"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
    }
}

TEST(ErrorLocationText, FrameCountIsBounded)
{
    struct Case
    {
        int depth;
        int frameCount;
        int lines;
    };
    const Case cases[] = {
        {10, 0, 0},
        {10, -3, 0},
        {10, 1, 1},
        {1100, 1024, 1024},
        {1100, 5000, 1024},
    };
    for (const Case& c : cases) {
        QString out;
        LocationAtDepth(c.depth, out, c.frameCount);
        EXPECT_EQ(Lines(out).size(), c.lines) << c.depth << " " << c.frameCount;
    }

    // A shallow stack gives fewer lines than asked for.
    QString out;
    LocationAtDepth(0, out, 1024);
    EXPECT_GT(Lines(out).size(), 0);
    EXPECT_LT(Lines(out).size(), 1024);
}
