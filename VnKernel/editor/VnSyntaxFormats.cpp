#include "editor/VnSyntaxFormats.h"

#include "base/VnException.h"

#include <QBrush>
#include <QFont>

namespace {

struct ClassStyle {
    QRgb colour;
    int sizePercent;
    int weight;
    bool underlined;
};

const std::array<ClassStyle, VnTokenClass::Count>& ClassStyles()
{
    static const std::array<ClassStyle, VnTokenClass::Count> styles = {{
        {qRgb(255, 0, 0), 100, QFont::Bold, false},      // UnknownName
        {qRgb(255, 102, 0), 100, QFont::Normal, false},  // Number
        {qRgb(255, 102, 0), 100, QFont::Normal, false},  // Text
        {qRgb(255, 102, 0), 100, QFont::Normal, false},  // Element
        {qRgb(255, 102, 0), 100, QFont::Normal, true},   // BuiltInElement
        {qRgb(255, 102, 0), 100, QFont::Normal, false},  // Unit
        {qRgb(255, 102, 0), 100, QFont::Normal, true},   // BuiltInUnit
        {qRgb(255, 102, 0), 100, QFont::Normal, false},  // Type
        {qRgb(255, 102, 0), 100, QFont::Normal, true},   // BuiltInType
        {qRgb(255, 102, 0), 100, QFont::Normal, false},  // Constant
        {qRgb(255, 102, 0), 100, QFont::Normal, true},   // BuiltInConstant
        {qRgb(0, 128, 0), 100, QFont::Normal, false},    // Variable
        {qRgb(0, 128, 0), 100, QFont::Normal, true},     // BuiltInVariable
        {qRgb(0, 128, 0), 100, QFont::Normal, false},    // Index
        {qRgb(0, 102, 255), 90, QFont::Bold, false},     // Submodel
        {qRgb(0, 102, 255), 90, QFont::Bold, true},      // BuiltInSubmodel
        {qRgb(0, 102, 255), 90, QFont::Bold, false},     // Component
        {qRgb(0, 102, 255), 90, QFont::Bold, true},      // BuiltInComponent
        {qRgb(0, 102, 255), 90, QFont::Bold, false},     // Function
        {qRgb(0, 102, 255), 90, QFont::Bold, true},      // BuiltInFunction
        {qRgb(0, 0, 0), 90, QFont::Bold, true},          // Keyword
        {qRgb(0, 0, 0), 100, QFont::Normal, false},      // Separator
        {qRgb(0, 0, 0), 100, QFont::Normal, false},      // Operator
        {qRgb(0, 0, 0), 100, QFont::Normal, false},      // CellReference
        {qRgb(0, 0, 0), 100, QFont::Normal, false},      // Plain
    }};
    return styles;
}

const VnSyntaxFormats*& InstalledFormats()
{
    static const VnSyntaxFormats* installed = nullptr;
    return installed;
}

}  // namespace

VnSyntaxFormats::VnSyntaxFormats()
{
    Setup();
}

void VnSyntaxFormats::Setup()
{
    mEditorColours = {QColor(Qt::white),      QColor(255, 0, 0),     QColor(255, 204, 0), QColor(255, 230, 80),
                      QColor(255, 160, 0),    QColor(255, 152, 140), QColor(80, 255, 150)};
    mFontFamily = QStringLiteral("Arial");
    mBaseSize = 10.0;
    mEditorSetting = 24;
    const auto& styles = ClassStyles();
    for (int i = 0; i < VnTokenClass::Count; ++i) {
        const ClassStyle& style = styles[static_cast<size_t>(i)];
        QTextCharFormat& format = mFormats[static_cast<size_t>(i)];
        format.setProperty(QTextFormat::FontPointSize, style.sizePercent * mBaseSize / 100.0);
        format.setProperty(QTextFormat::ForegroundBrush, QBrush(QColor(style.colour)));
        format.setProperty(QTextFormat::FontWeight, style.weight);
        format.setProperty(QTextFormat::FontItalic, false);
        format.setProperty(QTextFormat::TextUnderlineStyle,
                           style.underlined ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    }
}

const QTextCharFormat& VnSyntaxFormats::Format(int tokenClass) const
{
    if (tokenClass < 0 || tokenClass >= VnTokenClass::Count)
        tokenClass = VnTokenClass::Plain;
    return mFormats[static_cast<size_t>(tokenClass)];
}

const QColor& VnSyntaxFormats::EditorColour(int index) const
{
    return mEditorColours[static_cast<size_t>(index >= 0 && index < EditorColourCount ? index : 0)];
}

QString VnSyntaxFormats::Span(const QString& text, const QTextCharFormat& format)
{
    // One pass of substitution: the escaped text may itself hold "%1".
    return QStringLiteral("<span style=\"font-size:%1pt;font-style:%2;font-weight:%3;color:%4;"
                          "text-decoration:%5\">%6</span>")
        .arg(QString::number(static_cast<int>(format.fontPointSize())),
             format.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal"),
             QString::number(format.fontWeight() * 8), format.foreground().color().name(),
             format.fontUnderline() ? QStringLiteral("underline") : QStringLiteral("none"), text.toHtmlEscaped());
}

QString VnSyntaxFormats::ClassSpan(const QString& text, int tokenClass, bool capitalise) const
{
    QString shown = text;
    if (capitalise && !shown.isEmpty())
        shown[0] = shown.at(0).toUpper();
    const QTextCharFormat& format = Format(tokenClass);
    QStringList style{QStringLiteral("color:") + format.foreground().color().name()};
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() != QFont::Normal)
        style << QStringLiteral("font-weight:") + QString::number(format.fontWeight() * 8);
    if (format.fontItalic())
        style << QStringLiteral("font-style:italic");
    if (format.fontUnderline())
        style << QStringLiteral("text-decoration:underline");
    return QStringLiteral("<span style=\"") + style.join(QLatin1Char(';')) + QStringLiteral("\">")
        + shown.toHtmlEscaped() + QStringLiteral("</span>");
}

const VnSyntaxFormats& VnSyntaxFormats::Application()
{
    if (const VnSyntaxFormats* installed = InstalledFormats())
        return *installed;
    static const VnSyntaxFormats fallback;
    return fallback;
}

void VnSyntaxFormats::InstallApplicationFormats(const VnSyntaxFormats* formats)
{
    InstalledFormats() = formats;
}

QString WrapHtml(const QString& text)
{
    return QStringLiteral("<html>") + text + QStringLiteral("</html>");
}

QString EquationHtmlClassName(int index)
{
    // 23 has no class; 24 marks documentation and label texts, which carry none either.
    static const char* const names[] = {
        "vnunk", "vnnum", "vnstr", "vnelm", "vnelmpre", "vnuni", "vnunipre", "vntyp",
        "vntyppre", "vncon", "vnconpre", "vnvar", "vnvarpre", "vnidx", "vnsub", "vnmod",
        "vncom", "vncompre", "vnfun", "vnkey", "vnsep", "vnop", "vnref", "", "",
    };
    if (index < 0 || index >= static_cast<int>(sizeof(names) / sizeof(names[0])))
        throw VnSystemException(__LINE__, "VnKernel/editor/VnSyntaxFormats",
                                Vn::Kernel::InvalidCaseText().arg(QStringLiteral("EquationHtmlClassName")));
    return QLatin1String(names[index]);
}
