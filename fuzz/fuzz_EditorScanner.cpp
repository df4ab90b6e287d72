// The definition editors' scanner and line services on any UTF-16 line, unpaired surrogates
// included. The first byte chooses the scanner's flags, its locale and whether it has a context.
#include "editor/VnEditorScanner.h"
#include "editor/VnEditorTextServices.h"
#include "formats/VnLocaleInfo.h"

#include "VnFuzzInput.h"
#include "VnKernel/editor/VnEditorTestModel.h"

#include <cstdlib>

namespace {

struct FuzzModel {
    EditorTestModel m;
    VnNamedObject* context;
    const VnLocaleInfo* german;

    FuzzModel()
    {
        VnNamedObject* sub = m.Make(VnNamedObject::SubmodelKind, m.root, QStringLiteral("Sub"));
        context = m.Make(VnNamedObject::VariableKind, sub, QStringLiteral("Target"));
        m.Make(VnNamedObject::VariableKind, context, QStringLiteral("x"));
        m.Make(VnNamedObject::VariableKind, sub, QStringLiteral("My rate"));
        german = m.locales.InsertLocale(VnNamedObject::LocaleByName(QStringLiteral("de_DE")), true);
        m.MakeNamed(VnNamedObject::VariableKind, sub, german, QStringLiteral("Preis"));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzModel* model = new FuzzModel;  // kept for the process
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const QString line = FuzzText(data + 1, size - 1);
    const VnLocaleInfo* locale = (flags & 8) ? model->german : model->m.English();
    VnEditorScanner scanner(locale, (flags & 16) ? nullptr : model->context, line, flags & 1, flags & 2, flags & 4);
    int previousEnd = 0;
    for (int count = 0;; ++count) {
        if (count > line.size() + 1)
            std::abort();  // no progress
        const VnEditorScanner::Token token = scanner.NextToken(count == 0 && (flags & 32));
        if (token.kind == VnEditorScanner::EndKind) {
            if (token.start != line.size())
                std::abort();
            break;
        }
        if (token.whitespaceStart < previousEnd || token.start < token.whitespaceStart
            || token.prefixStart < token.start || token.nameStart < token.prefixStart || token.end < token.nameStart
            || token.end <= token.start || token.end > line.size())
            std::abort();
        previousEnd = token.end;
    }
    const int position = line.isEmpty() ? 0 : (flags >> 6) * line.size() / 3;
    int start = 0;
    int end = 0;
    if (QuotedRangeInLine(line, position, &start, &end) && (start > position || end < position || end > line.size()))
        std::abort();
    start = end = position;
    model->m.English()->TokenRange(line, &start, &end);
    if (start > end || start < 0 || end > line.size())
        std::abort();
    return 0;
}
