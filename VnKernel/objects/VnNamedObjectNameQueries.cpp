#include "VnNamedObject.h"

#include "formats/VnLocaleInfo.h"
#include "objects/VnNameForms.h"
#include "objects/VnSinkBroadcast.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"

#include <limits>

// Reading names back: records per locale, the entry to show, the joined and split name text.

namespace {

// The rank of an entry's form for a wanted form (rows: wanted form; columns: the entry's form).
constexpr int kFormRank[5][5] = {
    {0, 1, 2, 3, 4},  // Name
    {1, 0, 3, 2, 4},  // Short name
    {1, 3, 0, 2, 4},  // Plural name
    {3, 1, 2, 0, 4},  // Short plural name
    {1, 2, 3, 4, 0},  // Subscripts
};

int FormRank(int wanted, int form)
{
    if (wanted < 0 || wanted >= 5 || form < 0 || form >= 5)
        return 4;
    return kFormRank[wanted][form];
}

// A locale's distance from the top of the ranking; an unranked locale counts as the ranking's
// size, or as a very large number when only ranked languages are wanted.
int64_t RankDistance(const VnLocaleInfo* locale, const QVector<const VnLocaleInfo*>& ranking, bool exactLanguages)
{
    const int index = ranking.indexOf(locale);
    if (index >= 0)
        return index;
    return exactLanguages ? std::numeric_limits<int32_t>::max() : ranking.size();
}

}  // namespace

VnNameForms VnNamedObject::NameForms(const VnLocaleInfo* locale) const
{
    VnNameForms forms(locale);
    for (const VnNameEntry& entry : mNames) {
        if (entry.Locale() == locale && entry.Form() >= 0 && entry.Form() < VnNameForms::FormCount)
            forms.SetForm(entry.Form(), entry.Text());
    }
    return forms;
}

QVector<VnNameForms> VnNamedObject::NameFormsByLocale() const
{
    QVector<VnNameForms> records;
    QVector<const VnLocaleInfo*> seen;
    for (const VnNameEntry& entry : mNames) {
        if (seen.contains(entry.Locale()))
            continue;
        seen.append(entry.Locale());
        records.append(NameForms(entry.Locale()));
    }
    return records;
}

VnNameEntry VnNamedObject::BestNameEntry(const VnNameList& list, const VnLocaleInfo* wanted, int form,
                                         const QVector<const VnLocaleInfo*>& ranking, bool exactLanguages)
{
    const VnNameEntry* best = nullptr;
    int64_t bestScore = std::numeric_limits<int64_t>::max();
    const VnNameEntry* bestNeutral = nullptr;
    int bestNeutralRank = std::numeric_limits<int>::max();
    for (const VnNameEntry& entry : list) {
        const int rank = FormRank(form, entry.Form());
        if (!entry.Locale() && wanted) {
            if (rank < bestNeutralRank) {
                bestNeutral = &entry;
                bestNeutralRank = rank;
            }
            continue;
        }
        int64_t score = rank;
        if (entry.Locale() != wanted)
            score += 5 * (RankDistance(entry.Locale(), ranking, exactLanguages) + 1);
        if (score < bestScore) {
            best = &entry;
            bestScore = score;
            if (score == 0)
                break;
        }
    }
    if (bestNeutral && bestNeutralRank < bestScore)
        best = bestNeutral;
    return best ? *best : VnNameEntry();
}

QString VnNamedObject::NameListText(const VnLocaleInfo* locale, bool withSubscripts) const
{
    const VnNameForms forms = NameForms(locale);
    const int count = withSubscripts ? VnNameForms::FormCount : VnNameForms::FormCount - 1;
    QString text;
    int separators = 0;
    for (int form = 0; form < count; ++form) {
        if (forms.Form(form).isEmpty())
            continue;
        for (; separators < form; ++separators)
            text += QLatin1Char('&');
        text += VnLocaleInfo::QuotedPlainName(forms.Form(form));
    }
    return text;
}

void VnNamedObject::SplitNameText(const QString& text, QString (&forms)[5])
{
    const QChar apostrophe(QLatin1Char('\''));
    for (QString& form : forms)
        form = QString(QChar(UnchangedForm));
    QString collected;
    int next = 0;  // the next of the forms 0 to 3 to fill
    bool severalForms = false;
    bool quoted = false;
    int i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == apostrophe) {
            if (quoted && i + 1 < text.size() && text.at(i + 1) == apostrophe) {
                collected += apostrophe;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char('&')) {
            if (!severalForms) {
                severalForms = true;
                for (int form = 1; form < 4; ++form)
                    forms[form].clear();
            }
            if (next < 4)
                forms[next++] = collected;
            collected.clear();
        } else if (c == QLatin1Char('=')) {
            forms[4] = text.mid(i + 1);
            break;
        } else {
            collected += c;
        }
    }
    if (next < 4)
        forms[next] = collected;
    for (QString& form : forms)
        form = form.trimmed();
}

void VnNamedObject::AddNameEntry(const VnNameEntry& entry)
{
    VnSymbolTable* table = mModel && Kind() != IndexKind ? mModel->SymbolTable() : nullptr;
    const QString present = Text(entry.Locale(), entry.Form());
    if (!present.isEmpty()) {
        if (present == entry.Text())
            return;
        if (table)
            table->RemoveEntry(this, VnNameEntry(entry.Locale(), present, entry.Form()));
        StoreName(VnNameEntry(entry.Locale(), QString(), entry.Form()));
    }
    if (entry.IsEmpty())
        return;
    if (table)
        table->InsertEntry(this, entry);
    StoreName(entry);
}

void VnNamedObject::RetargetSinks(VnNamedObject* other)
{
    if (!other || other == this)
        return;
    // A sink that another one removes while it is asked is not asked any more.
    VnSinkBroadcast broadcast(this);
    while (VnNamedObjectSink* sink = broadcast.Next()) {
        if (!sink->Retarget(other) || broadcast.CurrentLeft())
            continue;
        sink->Detach();
        sink->mObject = other;
        other->mSinks.insert(sink);
    }
}

QVariant VnNamedObject::NameListToValue(const VnNameList& names)
{
    QVariantList items;
    for (const VnNameEntry& entry : names)
        items.append(QVariant(QVariantList{entry.Form(), LocaleName(entry.Locale()), entry.Text()}));
    return items;
}
