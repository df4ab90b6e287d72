#pragma once

class QTextDocument;
class VnNamedObject;

// Chooses the labels of an equation listing. Every label passes; when the filter carries the
// document the texts are written into, only a label whose own text has something for it passes.
// Labels keep their texts in the model's documentation map until they have rich text of their
// own: a label passes then when its text there is not empty.
class VnLabelFilter
{
public:
    // The document is not owned; null for a filter without one.
    explicit VnLabelFilter(const QTextDocument* document = nullptr) : mDocument(document) {}

    bool Accepts(const VnNamedObject* object) const;

private:
    const QTextDocument* mDocument;
};
