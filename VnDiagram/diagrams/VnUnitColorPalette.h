#pragma once

#include <QColor>
#include <QDataStream>

class VnDocument;
class VnUnitColorCollection;

// The colours with which diagrams show units: 7 colours and 6 values, stored in that order.
class VnUnitColorPalette
{
public:
    static constexpr int ColorCount = 7;
    static constexpr int ValueCount = 6;

    explicit VnUnitColorPalette(VnDocument* owner) : mOwner(owner) {}

    VnDocument* Owner() const { return mOwner; }
    QColor Color(int index) const { return mColors[index]; }
    void SetColor(int index, const QColor& color) { mColors[index] = color; }
    quint16 Value(int index) const { return mValues[index]; }
    void SetValue(int index, quint16 value) { mValues[index] = value; }
    VnUnitColorCollection* Collection() const { return mCollection; }
    void SetCollection(VnUnitColorCollection* collection) { mCollection = collection; }

    // The stream form: the colours, then the values.
    void Write(QDataStream& stream) const;
    void Read(QDataStream& stream);

private:
    VnDocument* mOwner;
    VnUnitColorCollection* mCollection = nullptr;
    QColor mColors[ColorCount];
    quint16 mValues[ValueCount] = {};
};
