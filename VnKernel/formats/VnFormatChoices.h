#pragma once

#include <QString>
#include <QStringList>

// The formats that fit one shape of text, with the samples and their previews, as the user
// interface shows them for a choice. Choices live on the stack of whoever builds them and are
// never deleted through this interface.
class VnFormatChoices
{
public:
    // Number of formats offered.
    virtual int Count() const = 0;
    // The sample texts, in the order the previews follow.
    virtual const QStringList& Samples() const = 0;
    // For each sample in order, the text of its value under the format at index.
    virtual QStringList Previews(int index) const = 0;
    // The format at index written for people ("day.month.year hour:minute").
    virtual QString Description(int index) const = 0;

protected:
    VnFormatChoices() = default;
    VnFormatChoices(const VnFormatChoices&) = default;
    VnFormatChoices& operator=(const VnFormatChoices&) = default;
    ~VnFormatChoices() = default;
};
