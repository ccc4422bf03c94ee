#include <QMap>
#include <QObject>
#include <QPoint>
#include <gtest/gtest.h>
#include <memory>

#include "platform/component/collection.h"
#include "platform/component/event_table.h"
#include "platform/component/member_table.h"
#include "support/component_errors.h"

// Interfaces as rows: the argument readers both component libraries share, calls by name as a
// lookup over member rows, and events as rows bound to signals.
namespace pc = platform::component;

namespace {

enum class Mode : qint32 { Off = 0, On = 1 };
using Handle = std::shared_ptr<int>;

// A small object with one member of each binding.
class Gadget : public QObject {
    Q_OBJECT

public:
    QString Caption() const { return caption_; }
    void Caption(const QString& text) { caption_ = text; }
    Mode mode() const { return mode_; }
    void mode(Mode m) { mode_ = m; }
    Handle handle() const { return handle_; }
    void handle(const Handle& h) { handle_ = h; }
    qint16 Count() const { return 3; }
    float Scale(qint32 times, float by) { return float(times) * by; }
    void Move(qint16 x, qint16 y) { moved_ = {x, y}; }
    // A size of 0 asks for the default size, written back.
    bool Fit(qint32& width, qint32& height)
    {
        if (width == 0) {
            width = 640;
            height = 480;
        }
        return true;
    }

    // Optional arguments: their defaults are named once, for C++ callers and calls by name alike.
    static constexpr qint32 kTimes = 2;
    static constexpr float kBy = 0.25f;
    float Scaled(qint32 times = kTimes, float by = kBy) const { return float(times) * by; }
    QString Label(const QString& prefix = QString()) const { return prefix + caption_; }
    // An indexed property.
    QString Cell(qint16 i) const { return cells_.value(i); }
    void Cell(qint16 i, const QString& text) { cells_[i] = text; }

    QString caption_;
    QMap<qint16, QString> cells_;
    Mode mode_ = Mode::Off;
    Handle handle_;
    QPoint moved_;

signals:
    void Drop(QObject* data, qint32& Effect, qint16 Button, float x);
};

const pc::MemberTable<Gadget>& gadgetMembers()
{
    using G = Gadget;
    static const pc::MemberTable<G> members = {
        pc::property("Caption", "The title.", &G::Caption, &G::Caption),
        pc::property("mode", "", &G::mode, &G::mode),
        pc::property("handle", "", &G::handle, &G::handle),
        pc::readOnly("Count", "", &G::Count),
        pc::method("Scale", "", &G::Scale),
        pc::method("Move", "", &G::Move),
        pc::method("Fit", "", &G::Fit),
        pc::method("Scaled", "", &G::Scaled, G::kTimes, G::kBy),
        pc::defaultMember(pc::readOnly("Label", "", &G::Label, pc::emptyDefault)),
        pc::indexedProperty("Cell", "", &G::Cell, &G::Cell),
        // Outputs written out of order come back in parameter order, after the result.
        pc::method<G>("Corners", "", 0, 2,
                      [](G&, pc::Arguments& a) {
                          a.write(1, a.long32(1) + 1);
                          a.write(0, a.long32(0) + 1);
                          return QVariant(QVariantList{QStringLiteral("r")} + a.outputs());
                      }),
    };
    return members;
}

} // namespace

TEST(ComponentArguments, ReadersConvertAsScriptsDo)
{
    const QVariantList args{2147483647.0, -2147483648.0, 2147483648.0, 2.5, 3.5, QStringLiteral("12"),
                            QStringLiteral("x"), QVariant(), -1, 4294967295.0, -2147483649.0, 0.1};
    const pc::Arguments a(args, 0, 12);
    EXPECT_EQ(a.long32(0), 2147483647);
    EXPECT_EQ(a.long32(1), -2147483647 - 1);
    EXPECT_EQ(errorOf([&] { a.long32(2); }), pc::kErrOverflow);
    EXPECT_EQ(a.long32(3), 2); // halves to the even neighbour
    EXPECT_EQ(a.long32(4), 4);
    EXPECT_EQ(a.long32(5), 12);
    EXPECT_EQ(errorOf([&] { a.long32(6); }), pc::kErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { a.single(6); }), pc::kErrTypeMismatch);
    // An empty variant, or none at all, is a missing argument: the fallback.
    EXPECT_EQ(a.long32(7, -1), -1);
    EXPECT_EQ(a.long32(12, 9), 9);
    EXPECT_FLOAT_EQ(a.single(7, 0.08f), 0.08f);
    EXPECT_FLOAT_EQ(a.single(11), 0.1f);
    // A colour given as a negative Long is the same 32 bits unsigned.
    EXPECT_EQ(a.colour(8), 0xFFFFFFFFu);
    EXPECT_EQ(a.colour(9), 0xFFFFFFFFu);
    EXPECT_EQ(errorOf([&] { a.colour(10); }), pc::kErrOverflow);
    EXPECT_EQ(a.colour(7, 0xFFFFCC00u), 0xFFFFCC00u);

    // Objects and values that travel as themselves must come as what the member takes.
    const QVariantList objects{QVariant::fromValue(pc::ObjectRef(pc::make<pc::Collection>())), QVariant(5)};
    const pc::Arguments o(objects, 2, 2);
    EXPECT_TRUE(o.object<pc::Collection>(0));
    EXPECT_EQ(errorOf([&] { o.long32(0); }), pc::kErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { o.string(0); }), pc::kErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { o.object(1); }), pc::kErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { o.value<Handle>(1); }), pc::kErrTypeMismatch);
    EXPECT_FALSE(pc::Arguments(args, 0, 12).value<Handle>(7)); // missing: no object
}

TEST(ComponentMembers, CallsByNameFindTheirRowInAnyCase)
{
    Gadget g;
    const auto& m = gadgetMembers();
    m.invoke(g, QStringLiteral("CAPTION"), pc::kCallPut, {QStringLiteral("hello")});
    EXPECT_EQ(m.invoke(g, QStringLiteral("caption"), pc::kCallGet, {}).toString(), QStringLiteral("hello"));
    m.invoke(g, QStringLiteral("mode"), pc::kCallPut, {1});
    EXPECT_EQ(g.mode_, Mode::On);
    EXPECT_EQ(m.invoke(g, QStringLiteral("mode"), pc::kCallGet, {}), QVariant(qint32(1)));
    const Handle h = std::make_shared<int>(7);
    m.invoke(g, QStringLiteral("handle"), pc::kCallPutRef, {QVariant::fromValue(h)});
    EXPECT_EQ(m.invoke(g, QStringLiteral("handle"), pc::kCallGet, {}).value<Handle>(), h);
    // A method answers a read as well as a call, as scripts make both.
    EXPECT_FLOAT_EQ(m.invoke(g, QStringLiteral("scale"), pc::kCallMethod, {3, 0.5}).toFloat(), 1.5f);
    EXPECT_FLOAT_EQ(m.invoke(g, QStringLiteral("Scale"), pc::kCallGet, {2, 2}).toFloat(), 4.0f);
    m.invoke(g, QStringLiteral("Move"), pc::kCallMethod, {4, 5});
    EXPECT_EQ(g.moved_, QPoint(4, 5));
    EXPECT_EQ(m.invoke(g, QStringLiteral("Corners"), pc::kCallMethod, {10, 20}).toList(),
              (QVariantList{QStringLiteral("r"), 11, 21}));

    // Values are assigned by value, objects by reference; the kinds follow from the binding.
    EXPECT_EQ(m.find(QStringLiteral("Caption"))->kinds, pc::kCallGet | pc::kCallPut);
    EXPECT_EQ(m.find(QStringLiteral("handle"))->kinds, pc::kCallGet | pc::kCallPutRef);
    EXPECT_EQ(m.find(QStringLiteral("Count"))->kinds, pc::kCallGet);
    EXPECT_EQ(m.find(QStringLiteral("Move"))->kinds, pc::kCallMethod);
    EXPECT_STREQ(m.find(QStringLiteral("caption"))->help, "The title.");
    EXPECT_EQ(m.find(QStringLiteral("Nothing")), nullptr);
}

TEST(ComponentMembers, OptionalArgumentsIndexedPropertiesAndTheDefaultMember)
{
    Gadget g;
    g.caption_ = QStringLiteral("c");
    const auto& m = gadgetMembers();
    QVariant empty;
    const struct {
        const char* name;
        QVariantList args;
        QVariant result;
    } calls[] = {
        {"Scaled", {}, 0.5f},
        {"Scaled", {4}, 1.0f},
        {"Scaled", {QVariant(), 1.0}, 2.0f}, // left out in the middle: the default all the same
        {"Scaled", {pc::byRef(empty), 2.0}, 4.0f},
        {"Label", {}, QStringLiteral("c")},
        {"", {QStringLiteral("a")}, QStringLiteral("ac")}, // the default member
    };
    for (const auto& c : calls)
        EXPECT_EQ(m.invoke(g, QLatin1String(c.name), pc::kCallMethod, c.args), c.result) << c.name;
    EXPECT_EQ(m.find(QStringLiteral("Scaled"))->minArguments, 0);
    EXPECT_EQ(errorOf([&] { m.invoke(g, QStringLiteral("Scaled"), pc::kCallMethod, {1, 2, 3}); }),
              pc::kErrWrongArguments);

    // An indexed property reads with its index and is assigned with the index and the value.
    m.invoke(g, QStringLiteral("cell"), pc::kCallPut, {2, QStringLiteral("x")});
    EXPECT_EQ(m.invoke(g, QStringLiteral("Cell"), pc::kCallGet, {2}), QVariant(QStringLiteral("x")));
    EXPECT_EQ(m.find(QStringLiteral("Cell"))->kinds, pc::kCallGet | pc::kCallPut);
    EXPECT_EQ(errorOf([&] { m.invoke(g, QStringLiteral("Cell"), pc::kCallPut, {QStringLiteral("y")}); }),
              pc::kErrWrongArguments);
    EXPECT_EQ(errorOf([&] { m.invoke(g, QStringLiteral("Cell"), pc::kCallGet, {}); }), pc::kErrWrongArguments);
}

TEST(ComponentMembers, ArgumentsByReferenceReadTheCallersVariablesAndTakeWhatTheMemberStores)
{
    Gadget g;
    const auto& m = gadgetMembers();
    QVariant width = 0, height = QStringLiteral("0");
    EXPECT_TRUE(m.invoke(g, QStringLiteral("Fit"), pc::kCallMethod, {pc::byRef(width), pc::byRef(height)}).toBool());
    EXPECT_EQ(width, QVariant(qint32(640)));
    EXPECT_EQ(height, QVariant(qint32(480)));
    // Passed by value, the caller's variable is a copy the member cannot reach.
    QVariant copy = 0;
    m.invoke(g, QStringLiteral("Fit"), pc::kCallMethod, {copy, 0});
    EXPECT_EQ(copy, QVariant(0));

    // Hand-bound outputs reach the variables too; an assignment reads through its reference.
    QVariant first = 10, second = 20;
    m.invoke(g, QStringLiteral("Corners"), pc::kCallMethod, {pc::byRef(first), pc::byRef(second)});
    EXPECT_EQ(first.toInt(), 11);
    EXPECT_EQ(second.toInt(), 21);
    QVariant caption = QStringLiteral("by reference");
    m.invoke(g, QStringLiteral("Caption"), pc::kCallPut, {pc::byRef(caption)});
    EXPECT_EQ(g.caption_, QStringLiteral("by reference"));

    // A call whose arguments do not read leaves every variable as it was.
    QVariant untouched = 0, bad = QStringLiteral("wide");
    const QVariantList badCall{pc::byRef(untouched), pc::byRef(bad)};
    EXPECT_EQ(errorOf([&] { m.invoke(g, QStringLiteral("Fit"), pc::kCallMethod, badCall); }), pc::kErrTypeMismatch);
    EXPECT_EQ(untouched, QVariant(0));
    // A reference handed on refers to the first caller's variable.
    QVariant outer = 0;
    QVariant passedOn = pc::byRef(outer);
    QVariant h = 0;
    m.invoke(g, QStringLiteral("Fit"), pc::kCallMethod, {pc::byRef(passedOn), pc::byRef(h)});
    EXPECT_EQ(outer, QVariant(qint32(640)));
}

TEST(ComponentMembers, CallsThatDoNotFitTheRowRaiseTheScriptErrors)
{
    Gadget g;
    const struct {
        const char* name;
        int kind;
        QVariantList args;
        int error;
    } cases[] = {
        {"Nothing", pc::kCallGet, {}, pc::kErrNoSuchMember},
        {"Count", pc::kCallPut, {4}, pc::kErrNoSuchMember},  // read-only
        {"Move", pc::kCallPut, {4}, pc::kErrNoSuchMember},   // a method takes no assignment
        {"Count", pc::kCallGet, {1}, pc::kErrWrongArguments}, // a read takes no argument
        {"Caption", pc::kCallPut, {}, pc::kErrWrongArguments},
        {"Move", pc::kCallMethod, {1}, pc::kErrWrongArguments},
        {"Corners", pc::kCallMethod, {1, 2, 3}, pc::kErrWrongArguments},
        {"Move", pc::kCallMethod, {40000, 1}, pc::kErrOverflow},
        // Arguments are read left to right: the first bad one is reported.
        {"Move", pc::kCallMethod, {QStringLiteral("x"), 40000}, pc::kErrTypeMismatch},
        {"handle", pc::kCallPutRef, {5}, pc::kErrTypeMismatch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { gadgetMembers().invoke(g, QLatin1String(c.name), c.kind, c.args); }), c.error)
            << c.name;
    EXPECT_EQ(g.moved_, QPoint()); // no failed call reached the object
}

TEST(ComponentEvents, RowsRaiseTheirSignalsByNameWhileTheContextLives)
{
    Gadget g;
    pc::ConnectionPoint point;
    QList<QPair<QString, QVariantList>> heard;
    point.Advise([&](const QString& event, const QVariantList& args) { heard.append({event, args}); });
    auto context = std::make_unique<QObject>();
    pc::event("OLEDragDrop", &Gadget::Drop).connect(g, context.get(), point);

    QObject data;
    qint32 effect = 2;
    emit g.Drop(&data, effect, qint16(1), 7.5f);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.at(0).first, QStringLiteral("OLEDragDrop"));
    // Sinks get every argument by reference; the variables live as long as the event.
    QVariantList seen;
    point.Advise([&](const QString&, const QVariantList& args) {
        for (const QVariant& a : args) {
            EXPECT_TRUE(pc::isByRef(a));
            seen.append(pc::valueOf(a));
        }
    });
    emit g.Drop(&data, effect, qint16(1), 7.5f);
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(0).value<QObject*>(), &data);
    EXPECT_EQ(seen.at(1), QVariant(qint32(2)));
    EXPECT_EQ(seen.at(2), QVariant(int(1)));
    EXPECT_EQ(seen.at(3), QVariant(7.5f));

    context.reset();
    emit g.Drop(&data, effect, qint16(1), 7.5f);
    EXPECT_EQ(heard.size(), 2);
}

TEST(ComponentEvents, WhatASinkStoresGoesBackToTheSignalsReferenceArguments)
{
    Gadget g;
    pc::ConnectionPoint point;
    QObject context;
    pc::event("OLEDragDrop", &Gadget::Drop).connect(g, &context, point);
    QVariant answer;
    point.Advise([&](const QString&, const QVariantList& args) {
        pc::store(args.at(1), answer);
        pc::store(args.at(2), 9); // passed by value to the sink's emitter: goes nowhere
    });
    struct Case {
        QVariant stored;
        qint32 effect;
    } const cases[] = {
        {1, 1},
        {QStringLiteral("2"), 2},
        {QStringLiteral("none"), 7}, // not a number: the emitter keeps its value
        {1e12, 7},                   // too large for a Long
        {QVariant(), 0},             // emptied: a Long's empty value
    };
    for (const Case& c : cases) {
        answer = c.stored;
        qint32 effect = 7;
        qint16 button = 1;
        emit g.Drop(nullptr, effect, button, 0.0f);
        EXPECT_EQ(effect, c.effect) << c.stored.toString().toStdString();
    }
}

#include "member_table_test.moc"
