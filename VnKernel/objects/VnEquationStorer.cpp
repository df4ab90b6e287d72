#include "objects/VnEquationStorer.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace eqs {

namespace {

const char* const sClassNames[EquationStorer::TokenClassCount] = {
    "vnunk", "vnnum",  "vnstr", "vnelm", "vnelmpre", "vnuni", "vnunipre", "vntyp",
    "vntyppre", "vncon", "vnconpre", "vnvar", "vnvarpre", "vnidx", "vnsub", "vnmod",
    "vncom", "vncompre", "vnfun", "vnkey", "vnsep", "vnop", "vnref", "",
};

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The style sheet location below a root: the location cleaned, joined to the root by one "/".
QString StyleSheetPath(const QString& root, const QString& location)
{
    QString base = root;
    while (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    QString relative = QDir::cleanPath(QDir::fromNativeSeparators(location));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return base + QLatin1Char('/') + relative;
}

bool StartsWithLetter(const QString& text)
{
    return !text.isEmpty() && text.at(0).isLetter();
}

}  // namespace

QString EquationStorer::ClassName(int code)
{
    if (code < 0 || code >= TokenClassCount)
        throw VnSystemException(__LINE__, "VnKernel/VnNamedObject",
                                Vn::Kernel::InvalidCaseText().arg(QStringLiteral("eqs::EquationStorer::ClassName")));
    return QLatin1String(sClassNames[code]);
}

// --- documents

EquationStorer::Document::~Document() = default;

void EquationStorer::TextDocument::BeginParagraph(int level)
{
    mColumn = 0;
    for (int i = 0; i < level; ++i)
        mOut << '\t';
}

void EquationStorer::TextDocument::EndParagraph()
{
    mColumn = 0;
    mOut << '\n';
}

void EquationStorer::TextDocument::WriteText(const QString& text)
{
    mColumn += text.size();
    mOut << text;
}

void EquationStorer::TextDocument::WriteSpace()
{
    mColumn += 1;
    mOut << ' ';
}

void EquationStorer::TextDocument::WriteToken(const QString& text, int)
{
    WriteText(text);
}

void EquationStorer::HtmlDocument::BeginDocument()
{
    mOut << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
         << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         << "<html>\n"
         << "<head>\n"
         << "\t<title>Kelvaron Orvo Equations</title>\n"
         << "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n";
    const QString local = StyleSheetPath(mOptions.localStyleSheetRoot, mOptions.styleSheetLocation);
    if (mOptions.linkLocalStyleSheet)
        mOut << "  <link href=\"file://" << Escaped(local) << "\" rel=\"stylesheet\" type=\"text/css\"/>\n";
    if (mOptions.linkRemoteStyleSheet)
        mOut << "\t<link href=\""
             << Escaped(StyleSheetPath(mOptions.remoteStyleSheetRoot, mOptions.styleSheetLocation))
             << "\" rel=\"stylesheet\" type=\"text/css\"/>\n";
    if (mOptions.embedLocalStyleSheet) {
        const QString fileName = QDir::toNativeSeparators(local);
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw VnStoreEquationsOptions::CssReadException(fileName);
        QTextStream in(&file);
        in.setCodec("UTF-8");
        mOut << "\t<style type=\"text/css\">\n";
        QString line;
        while (in.readLineInto(&line))
            mOut << line << '\n';
        mOut << "\t</style>\n";
    }
    mOut << "</head>\n<body><div class=\"orvo\">\n";
}

void EquationStorer::HtmlDocument::EndDocument()
{
    mOut << "</div></body>\n</html>\n";
}

void EquationStorer::HtmlDocument::BeginParagraph(int level)
{
    mColumn = 0;
    if (level <= 0) {
        mOut << "<p class=\"orvo\">";
        return;
    }
    for (int i = 0; i < level; ++i)
        mOut << "  ";
    mOut << "<p class=\"orvo\" style=\"margin-left:" << (level + 1) * mOptions.indentationSize
         << Escaped(mOptions.indentationUnit) << "\">";
}

void EquationStorer::HtmlDocument::EndParagraph()
{
    mColumn = 0;
    mOut << "</p>\n";
}

void EquationStorer::HtmlDocument::WriteText(const QString& text)
{
    const QString escaped = Escaped(text);
    mColumn += escaped.size();
    mOut << escaped;
}

void EquationStorer::HtmlDocument::WriteSpace()
{
    mColumn += 1;
    mOut << ' ';
}

void EquationStorer::HtmlDocument::WriteToken(const QString& text, int classCode)
{
    const QString className = ClassName(classCode);
    const QString escaped = Escaped(text);
    mColumn += escaped.size();
    mOut << "<span class=\"" << className << "\">" << escaped << "</span>";
}

// --- the storer

EquationStorer::EquationStorer(VnModel* model, QTextStream& out, const VnStoreEquationsOptions& options)
    : mModel(model),
      mOptions(options),
      mLocale(model && model->SymbolTable() && model->SymbolTable()->Locales()
                  ? model->SymbolTable()->Locales()->CurrentLocale()
                  : nullptr)
{
    if (options.format == VnStoreEquationsOptions::HtmlFormat)
        mDocument = std::make_unique<HtmlDocument>(out, options);
    else
        mDocument = std::make_unique<TextDocument>(out);
}

EquationStorer::~EquationStorer() = default;

QString EquationStorer::FormatVersion() const
{
    if (mOptions.includeLabelTexts)
        return QStringLiteral("7");
    return mOptions.includeLockSettings ? QStringLiteral("6") : QStringLiteral("5");
}

void EquationStorer::WriteHeader()
{
    const VnLocaleCollection* locales =
        mModel && mModel->SymbolTable() ? mModel->SymbolTable()->Locales() : nullptr;
    const QString current = LocaleText(locales ? locales->CurrentLocale() : mLocale);
    const struct {
        const char* word;
        QString value;
        int valueClass;
    } lines[] = {
        {"vendor", QStringLiteral("kelvaron"), Separator},
        {"product", QStringLiteral("orvo"), Separator},
        {"version", FormatVersion(), PredefinedConstant},
        {"language", current, PredefinedConstant},
    };
    for (const auto& line : lines) {
        mDocument->BeginParagraph(0);
        mDocument->WriteToken(QLatin1String(line.word), Separator);
        mDocument->WriteSpace();
        mDocument->WriteToken(line.value, line.valueClass);
        mDocument->EndParagraph();
    }
}

namespace {

const char* SectionWord(EquationStorer::Section section)
{
    switch (section) {
    case EquationStorer::Definitions:
        return "def";
    case EquationStorer::LabelTexts:
        return "text";
    case EquationStorer::Values:
        return "val";
    case EquationStorer::LockSettings:
        return "lock";
    case EquationStorer::Descriptions:
        return "descr";
    case EquationStorer::ScenarioDescriptions:
        return "scenariodescr";
    case EquationStorer::Notes:
        return "note";
    case EquationStorer::Names:
        return "name";
    }
    throw VnSystemException(__LINE__, "VnKernel/VnNamedObject",
                            Vn::Kernel::InvalidCaseText().arg(QStringLiteral("eqs::EquationStorer::SectionWord")));
}

}  // namespace

void EquationStorer::OpenSection(Section section)
{
    const char* word = SectionWord(section);
    mDocument->BeginParagraph(0);
    mDocument->WriteToken(QLatin1String(word), Separator);
    mDocument->WriteSpace();
    mDocument->WriteToken(QStringLiteral("{"), Operator);
    mDocument->EndParagraph();
}

void EquationStorer::OpenTranslatedSection(Section section, const VnLocaleInfo* locale)
{
    const char* word = SectionWord(section);
    mDocument->BeginParagraph(0);
    mDocument->WriteToken(QStringLiteral("trans"), Separator);
    mDocument->WriteSpace();
    mDocument->WriteToken(LocaleText(locale), PredefinedConstant);
    mDocument->WriteSpace();
    mDocument->WriteToken(QLatin1String(word), Separator);
    mDocument->WriteSpace();
    mDocument->WriteToken(QStringLiteral("{"), Operator);
    mDocument->EndParagraph();
}

void EquationStorer::OpenObject(const VnNamedObject& object, int level)
{
    const QString name = NameOf(object);
    mDocument->BeginParagraph(level);
    mDocument->WriteToken(object.TypeTag(), Separator);
    mDocument->WriteSpace();
    mDocument->WriteToken(name, NameClass(object, name));
    mDocument->WriteSpace();
    mDocument->WriteToken(QStringLiteral("{"), Operator);
    mDocument->EndParagraph();
}

void EquationStorer::CloseSection(Section section)
{
    const bool ownParagraph = section == Definitions || section == Values || section == LockSettings;
    if (ownParagraph)
        mDocument->BeginParagraph(0);
    mDocument->WriteToken(QStringLiteral("}"), Operator);
    mDocument->EndParagraph();
}

void EquationStorer::Continue(int level)
{
    mDocument->EndParagraph();
    mDocument->BeginParagraph(level);
    mDocument->WriteToken(QStringLiteral("_"), Operator);
    mDocument->WriteSpace();
}

QString EquationStorer::LocaleText(const VnLocaleInfo* locale)
{
    return locale ? VnLocaleId::Of(locale).ToString() : QStringLiteral("neutral");
}

int EquationStorer::NameClass(const VnNamedObject& object, const QString& name)
{
    const bool predefined = object.PredefinedId() >= 0;
    int code;
    switch (object.Kind()) {
    case VnNamedObject::KeywordKind:
        return StartsWithLetter(name) ? Separator : Operator;
    case VnNamedObject::FunctionKind:
        return StartsWithLetter(name) ? Function : Reference;
    case VnNamedObject::UnitKind:
        code = Unit;
        break;
    case VnNamedObject::ElementKind:
        code = Element;
        break;
    case VnNamedObject::ComponentKind:
    case VnNamedObject::SubmodelKind:
        code = Component;
        break;
    case VnNamedObject::VariableKind:
        code = Variable;
        break;
    case VnNamedObject::TypeKind:
        code = Type;
        break;
    case VnNamedObject::IndexKind:
        code = Index;
        break;
    default:
        return Unknown;
    }
    return predefined ? code + 1 : code;
}

QString EquationStorer::NameOf(const VnNamedObject& object) const
{
    QString name = object.Text(mLocale, 0);
    if (name.isEmpty())
        name = object.Name(mLocale ? VnNamedObject::LocaleName(mLocale) : QString());
    return VnLocaleInfo::QuotedPlainName(name);
}

}  // namespace eqs
