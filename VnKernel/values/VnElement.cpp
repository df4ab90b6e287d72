#include "values/VnElement.h"

#include "base/VnException.h"

#include <typeinfo>

VnValue::RElement::~RElement() = default;

QString VnValue::RElement::Text() const
{
    return QString();
}

VnValue VnValue::RElement::Value() const
{
    return VnValue();
}

template <class T>
bool VnElement<T>::operator==(const VnValue::RElement& other) const
{
    if (other.Kind() != Traits::Kind)
        throw VnSystemException(__LINE__, "VnKernel/VnElement", Vn::Kernel::InvalidCaseText().arg(other.Kind()));
    return Traits::IsEqual(mElement, *static_cast<const T*>(other.Payload()));
}

template <class T>
QString VnElement<T>::Text() const
{
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, VnValue>)
        return Traits::Text(mElement);
    else
        return RElement::Text();
}

template <class T>
VnValue VnElement<T>::Value() const
{
    if constexpr (std::is_same_v<T, VnValue>)
        return mElement;
    else
        return RElement::Value();
}

template class VnElement<VnReal>;
template class VnElement<VnInteger>;
template class VnElement<VnLogical>;
template class VnElement<VnEnumeration>;
template class VnElement<VnError>;
template class VnElement<QString>;
template class VnElement<VnValue>;

namespace Vn::Kernel {

bool SameElements(const QVector<VnValueElement>& a, const QVector<VnValueElement>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = a.size() - 1; i >= 0; --i) {
        const VnValue::RElement* x = a[i].get();
        const VnValue::RElement* y = b[i].get();
        if (x == y)
            continue;
        if (!x || !y || *x != *y)
            return false;
    }
    return true;
}

}  // namespace Vn::Kernel
