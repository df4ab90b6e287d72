#include "units/VnUnit.h"

#include "base/VnException.h"
#include "units/VnNamedUnit.h"
#include "values/VnReal.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

uint32_t Top16(double x)
{
    return static_cast<uint32_t>(VnReal::Bits(x) >> 48);
}

// -1, 0 or 1; consistent with VnReal::IsSame: numbers by value, NaNs after every number and
// among themselves by their top 16 bits.
int CompareNumber(double a, double b)
{
    const bool aNaN = std::isnan(a);
    const bool bNaN = std::isnan(b);
    if (aNaN || bNaN) {
        if (aNaN != bNaN)
            return aNaN ? 1 : -1;
        const uint32_t x = Top16(a);
        const uint32_t y = Top16(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a < b ? -1 : (a > b ? 1 : 0);
}

template <class T>
int CompareValue(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareBase(const VnBaseUnit& a, const VnBaseUnit& b)
{
    if (VnBaseUnit::IsSame(a, b))
        return 0;
    return VnBaseUnit::IsLess(a, b) ? -1 : 1;
}

bool SameTerms(const VnUnit::BaseTerms& a, const VnUnit::BaseTerms& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Power != b[i].Power || !VnBaseUnit::IsSame(*a[i].Base, *b[i].Base))
            return false;
    return true;
}

bool SameWrittenTerms(const VnUnit::WrittenTerms& a, const VnUnit::WrittenTerms& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Power != b[i].Power || a[i].Unit != b[i].Unit)
            return false;
    return true;
}

VnUnit::BaseTerms Scaled(const VnUnit::BaseTerms& terms, int32_t factor)
{
    VnUnit::BaseTerms result = terms;
    for (VnUnit::BaseTerm& term : result)
        term.Power *= factor;
    return result;
}

VnUnit::WrittenTerms Scaled(const VnUnit::WrittenTerms& terms, int32_t factor)
{
    VnUnit::WrittenTerms result = terms;
    for (VnUnit::WrittenTerm& term : result)
        term.Power *= factor;
    return result;
}

template <class Terms>
Terms JoinedTerms(const Terms& a, const Terms& b, int32_t sign)
{
    Terms result = a;
    result.reserve(a.size() + b.size());
    for (auto term : b) {
        term.Power *= sign;
        result.push_back(std::move(term));
    }
    return result;
}

VnConstPtr<VnUnit> Combined(const VnUnit& a, const VnUnit& b, double scale, int32_t sign)
{
    return VnConstPtr<VnUnit>(new VnUnit(JoinedTerms(a.UnitTerms(), b.UnitTerms(), sign),
                                         JoinedTerms(a.Terms(), b.Terms(), sign), VnUnit::Ordinary, scale));
}

const VnUnit* PermanentUnit(double scale)
{
    auto* unit = new VnUnit(VnUnit::BaseTerms(), scale);
    unit->MakePermanent();
    return unit;
}

}  // namespace

VnUnit::Substitution::~Substitution() = default;

const VnNamedUnit* VnUnit::Substitution::NamedUnit(const VnNamedUnit* unit) const
{
    return unit;
}

VnUnit::VnUnit(WrittenTerms writtenTerms, BaseTerms baseTerms, uint8_t kind, double scale, double offset,
               uint8_t flags)
    : mKind(kind),
      mFlags(flags),
      mScale(scale),
      mOffset(offset),
      mTerms(std::move(baseTerms)),
      mWrittenTerms(std::move(writtenTerms))
{
    Canonicalize();
}

VnUnit::VnUnit(BaseTerms baseTerms, double scale, double offset, uint8_t kind, uint8_t flags)
    : VnUnit(WrittenTerms(), std::move(baseTerms), kind, scale, offset, flags)
{
}

VnUnit::~VnUnit() = default;

void VnUnit::Canonicalize()
{
    mTerms.erase(std::remove_if(mTerms.begin(), mTerms.end(), [](const BaseTerm& t) { return !t.Base; }),
                 mTerms.end());
    std::stable_sort(mTerms.begin(), mTerms.end(), [](const BaseTerm& a, const BaseTerm& b) {
        if (a.Base->Identifier() != b.Base->Identifier())
            return a.Base->Identifier() < b.Base->Identifier();
        return VnBaseUnit::IsLess(*a.Base, *b.Base);
    });
    BaseTerms merged;
    merged.reserve(mTerms.size());
    for (BaseTerm& term : mTerms) {
        if (!merged.empty() && VnBaseUnit::IsSame(*merged.back().Base, *term.Base))
            merged.back().Power += term.Power;
        else
            merged.push_back(std::move(term));
    }
    merged.erase(std::remove_if(merged.begin(), merged.end(), [](const BaseTerm& t) { return t.Power == 0; }),
                 merged.end());
    mTerms = std::move(merged);

    WrittenTerms written;
    written.reserve(mWrittenTerms.size());
    for (const WrittenTerm& term : mWrittenTerms) {
        auto same = std::find_if(written.begin(), written.end(),
                                 [&](const WrittenTerm& t) { return t.Unit == term.Unit; });
        if (same != written.end())
            same->Power += term.Power;
        else
            written.push_back(term);
    }
    written.erase(std::remove_if(written.begin(), written.end(), [](const WrittenTerm& t) { return t.Power == 0; }),
                  written.end());
    mWrittenTerms = std::move(written);
}

const VnUnit* VnUnit::One()
{
    static const VnUnit* const one = PermanentUnit(1.0);
    return one;
}

const VnUnit* VnUnit::Zero()
{
    static const VnUnit* const zero = PermanentUnit(0.0);
    return zero;
}

bool VnUnit::IsOne(const VnUnit& u)
{
    return u.mScale == 1.0 && u.mOffset == 0.0 && u.mKind == Ordinary && u.mFlags == 0 && u.mTerms.empty();
}

bool VnUnit::IsPureNumber(const VnUnit& u)
{
    return u.mScale == 1.0 && u.mOffset == 0.0 && u.mTerms.empty();
}

bool VnUnit::IsBaseUnitOfKind(const VnUnit& u, int32_t identifier, int kind)
{
    return u.mKind == kind && u.mTerms.size() == 1 && u.mTerms[0].Power == 1 &&
           u.mTerms[0].Base->Identifier() == identifier;
}

bool VnUnit::HasSameBase(const VnUnit& u, const VnUnit& v)
{
    return u.mKind == v.mKind && SameTerms(u.mTerms, v.mTerms);
}

bool VnUnit::IsCalendarUnit(const VnUnit& u)
{
    if (u.mTerms.size() != 1 || u.mTerms[0].Power != 1)
        return false;
    const VnBaseUnit& base = *u.mTerms[0].Base;
    if (u.mKind != Ordinary)
        return base.Identifier() == VnBaseUnit::SecondId || base.Identifier() == VnBaseUnit::MonthId;
    return base.Identifier() == VnBaseUnit::SecondId || base.IsTimeUnit();
}

bool VnUnit::HasModelTerm(const VnUnit& u)
{
    return std::any_of(u.mTerms.begin(), u.mTerms.end(),
                       [](const BaseTerm& t) { return t.Base->Identifier() >= 0; });
}

bool VnUnit::IsEqual(const VnUnit& a, const VnUnit& b, bool ignoreFlags)
{
    if (&a == &b)
        return true;
    return a.mKind == b.mKind && (ignoreFlags || a.mFlags == b.mFlags) && VnReal::IsSame(a.mScale, b.mScale) &&
           VnReal::IsSame(a.mOffset, b.mOffset) && SameTerms(a.mTerms, b.mTerms) &&
           SameWrittenTerms(a.mWrittenTerms, b.mWrittenTerms);
}

bool VnUnit::operator<(const VnUnit& other) const
{
    int order = CompareValue(mKind, other.mKind);
    if (!order)
        order = CompareValue(mFlags, other.mFlags);
    if (!order)
        order = CompareNumber(mScale, other.mScale);
    if (!order)
        order = CompareNumber(mOffset, other.mOffset);
    for (size_t i = 0; !order && i < mTerms.size() && i < other.mTerms.size(); ++i) {
        order = CompareBase(*mTerms[i].Base, *other.mTerms[i].Base);
        if (!order)
            order = CompareValue(mTerms[i].Power, other.mTerms[i].Power);
    }
    if (!order)
        order = CompareValue(mTerms.size(), other.mTerms.size());
    const std::less<const VnNamedUnit*> unitLess;
    for (size_t i = 0; !order && i < mWrittenTerms.size() && i < other.mWrittenTerms.size(); ++i) {
        const VnNamedUnit* x = mWrittenTerms[i].Unit;
        const VnNamedUnit* y = other.mWrittenTerms[i].Unit;
        order = unitLess(x, y) ? -1 : (unitLess(y, x) ? 1 : 0);
        if (!order)
            order = CompareValue(mWrittenTerms[i].Power, other.mWrittenTerms[i].Power);
    }
    if (!order)
        order = CompareValue(mWrittenTerms.size(), other.mWrittenTerms.size());
    return order < 0;
}

VnConstPtr<VnUnit> VnUnit::operator*(const VnUnit& other) const
{
    const double scale =
        VnReal::IsEmpty(mScale) || VnReal::IsEmpty(other.mScale) ? VnReal::Empty().value : mScale * other.mScale;
    return Combined(*this, other, scale, 1);
}

VnConstPtr<VnUnit> VnUnit::operator/(const VnUnit& other) const
{
    double divisor = other.mScale;
    if (VnReal::IsEmpty(divisor) && !std::isnan(mScale))
        divisor = 0.0;
    return Combined(*this, other, mScale / divisor, -1);
}

VnConstPtr<VnUnit> VnUnit::Power(const VnUnit& u, int32_t k)
{
    const double scale = VnReal::IsEmpty(u.mScale) && k != 0 ? u.mScale : std::pow(u.mScale, k);
    return VnConstPtr<VnUnit>(new VnUnit(Scaled(u.mWrittenTerms, k), Scaled(u.mTerms, k), Ordinary, scale));
}

VnConstPtr<VnUnit> VnUnit::Sqrt(const VnUnit& u)
{
    BaseTerms terms = u.mTerms;
    for (BaseTerm& term : terms)
        term.Power /= 2;
    WrittenTerms written = u.mWrittenTerms;
    for (WrittenTerm& term : written)
        term.Power /= 2;
    return VnConstPtr<VnUnit>(new VnUnit(std::move(written), std::move(terms), Ordinary, std::sqrt(u.mScale)));
}

VnConstPtr<VnUnit> VnUnit::SqrtOf(const VnConstPtr<VnUnit>& u)
{
    return Sqrt(*u);
}

VnConstPtr<VnUnit> VnUnit::IntervalUnit(const VnUnit& u)
{
    return VnConstPtr<VnUnit>(new VnUnit(u.mWrittenTerms, u.mTerms, Ordinary, u.mScale));
}

VnConstPtr<VnUnit> VnUnit::WithScale(const VnUnit& u, double s)
{
    return VnConstPtr<VnUnit>(new VnUnit(u.mWrittenTerms, u.mTerms, Ordinary, s, 0.0, ExplicitTypeFlag));
}

VnConstPtr<VnUnit> VnUnit::Substituted(const VnUnit& u, const Substitution& substitution)
{
    if (!HasModelTerm(u))
        return VnConstPtr<VnUnit>(&u);
    BaseTerms terms = u.mTerms;
    for (BaseTerm& term : terms) {
        if (term.Base->Identifier() < 0)
            continue;
        if (const VnBaseUnit* replacement = substitution.BaseUnit(*term.Base))
            term.Base = replacement;
    }
    WrittenTerms written = u.mWrittenTerms;
    for (WrittenTerm& term : written)
        term.Unit = substitution.NamedUnit(term.Unit);
    const double scale = TermScale(written);
    return VnConstPtr<VnUnit>(new VnUnit(std::move(written), std::move(terms), u.mKind, scale, u.mOffset, u.mFlags));
}

VnConstPtr<VnUnit> VnUnit::Normalized(const VnUnit& u, int option)
{
    if (option != 0)
        throw VnSystemException(__LINE__, __FILE__, Vn::Kernel::InvalidCaseText());
    const double scale = TermScale(u.mWrittenTerms);
    if (VnReal::IsSame(scale, u.mScale))
        return VnConstPtr<VnUnit>(&u);
    return VnConstPtr<VnUnit>(new VnUnit(u.mWrittenTerms, u.mTerms, u.mKind, scale, u.mOffset, u.mFlags));
}

double VnUnit::TermScale(const WrittenTerms& terms)
{
    double scale = 1.0;
    for (const WrittenTerm& term : terms) {
        const VnUnit* own = term.Unit ? term.Unit->OwnUnit() : nullptr;
        const double factor = own ? own->Scale() : VnReal::Empty().value;
        if (VnReal::IsNaN(factor))
            return VnReal::Empty().value;
        scale *= std::pow(factor, term.Power);
    }
    return scale;
}

bool VnUnit::CurrencyTerm(const VnUnit& u, const VnBaseUnit** base, int32_t* power)
{
    for (const BaseTerm& term : u.mTerms) {
        if (term.Base->IsCurrency()) {
            if (base)
                *base = term.Base.get();
            if (power)
                *power = term.Power;
            return true;
        }
    }
    return false;
}

bool VnUnit::CurrencyDifference(const VnUnit& v, const VnUnit& u, const char** vCode, const char** uCode,
                                int32_t* power)
{
    if (v.mTerms.size() != u.mTerms.size())
        return false;
    const BaseTerm* vTerm = nullptr;
    const BaseTerm* uTerm = nullptr;
    for (size_t i = 0; i < v.mTerms.size(); ++i) {
        const BaseTerm& a = v.mTerms[i];
        const BaseTerm& b = u.mTerms[i];
        if (a.Power == b.Power && VnBaseUnit::IsSame(*a.Base, *b.Base))
            continue;
        if (vTerm || a.Power != b.Power || !a.Base->IsCurrency() || !b.Base->IsCurrency())
            return false;
        vTerm = &a;
        uTerm = &b;
    }
    if (!vTerm)
        return false;
    if (vCode)
        *vCode = vTerm->Base->CurrencyCode();
    if (uCode)
        *uCode = uTerm->Base->CurrencyCode();
    if (power)
        *power = vTerm->Power;
    return true;
}

VnConstPtr<VnUnit> VnUnit::WithCurrency(const VnUnit& u, const VnBaseUnit& from, const VnBaseUnit& to)
{
    if (VnBaseUnit::IsSame(from, to))
        return VnConstPtr<VnUnit>(&u);
    BaseTerms terms = u.mTerms;
    for (BaseTerm& term : terms)
        if (VnBaseUnit::IsSame(*term.Base, from))
            term.Base = &to;
    return VnConstPtr<VnUnit>(new VnUnit(u.mWrittenTerms, std::move(terms), u.mKind, u.mScale, u.mOffset, u.mFlags));
}

VnModel* VnUnit::OwningModel(const VnUnit& u)
{
    // The predefined time bases are shared by every model and name none.
    for (const BaseTerm& term : u.mTerms)
        if (VnModel* model = term.Base->Model())
            return model;
    return nullptr;
}
