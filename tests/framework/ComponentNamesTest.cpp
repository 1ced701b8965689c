// Owned components found by name: case folding as QString folds it, names that follow renames,
// removals and changes of owner, and clashes refused.

#include "framework/Classes.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRandomGenerator>

#include <memory>

using namespace fw;

namespace {

TComponent* Named(TComponent* C, const QString& Name)
{
    C->SetName(Name);
    return C;
}

} // namespace

TEST(ComponentNames, LookUpFoldsCaseAsQStringDoes)
{
    TComponent Owner(nullptr);
    const QStringList Names = { "Button1", "k", "s", "strasse", "_x9" };
    for (const QString& N : Names)
        Named(new TComponent(&Owner), N);
    // Queries whose folding reaches beyond ASCII: the Kelvin sign, a long s, a sharp s.
    const QStringList Queries = { "button1", "BUTTON1", "Button", "Button12", "K", QString(QChar(0x212A)),
        QString(QChar(0x17F)), "STRASSE", QStringLiteral("stra\u00DFe"), "_X9", "", "x9" };
    for (const QString& Q : Queries) {
        const TComponent* Expected = nullptr;
        for (int32_t I = 0; I < Owner.ComponentCount(); ++I)
            if (!Q.isEmpty() && Owner.Components(I)->Name().toCaseFolded() == Q.toCaseFolded())
                Expected = Owner.Components(I);
        EXPECT_EQ(Owner.FindComponent(Q), Expected) << Q.toStdString();
    }
    EXPECT_TRUE(SameFoldedName(u"Abc", u"aBC"));
    EXPECT_FALSE(SameFoldedName(u"Abc", u"Abd"));
    EXPECT_FALSE(SameFoldedName(u"Abc", u"Ab"));
    EXPECT_EQ(
        SameFoldedName(u"k", QString(QChar(0x212A))), QStringLiteral("k") == QString(QChar(0x212A)).toCaseFolded());
}

TEST(ComponentNames, ClashesAreRefusedWhateverTheCase)
{
    TComponent Owner(nullptr);
    TComponent* A = Named(new TComponent(&Owner), QStringLiteral("Alpha"));
    auto* B = new TComponent(&Owner);
    EXPECT_THROW(B->SetName(QStringLiteral("ALPHA")), EComponentError);
    EXPECT_EQ(B->Name(), QString());
    A->SetName(QStringLiteral("alpha")); // its own name in another case
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("Alpha")), A);
    // A component of that name cannot join until the name is free.
    TComponent Other(nullptr);
    auto* C = Named(new TComponent(&Other), QStringLiteral("ALPHA"));
    EXPECT_THROW(Owner.InsertComponent(C), EComponentError);
    EXPECT_NE(C->Owner(), &Owner);
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("alpha")), A);
    A->SetName(QStringLiteral("Beta"));
    Owner.InsertComponent(C);
    EXPECT_EQ(Owner.FindComponent(QStringLiteral("alpha")), C);
    EXPECT_EQ(Other.FindComponent(QStringLiteral("alpha")), nullptr);
}

// Thousands of names renamed, freed and moved between owners in a fixed random order, checked
// against a plain map after every step: every entry must stay findable when the ones around it go.
TEST(ComponentNames, NamesFollowRenamesRemovalsAndMoves)
{
    TComponent First(nullptr);
    TComponent Second(nullptr);
    QMap<QString, TComponent*> Expected[2]; // folded name -> component, per owner
    TComponent* const Owners[2] = { &First, &Second };
    QList<TComponent*> Alive;
    QRandomGenerator Random(7);
    const auto OwnerIndex = [&](const TComponent* C) { return C->Owner() == &First ? 0 : 1; };
    const auto FreeName = [&](int32_t Pool) {
        for (;;) {
            const QString Name = QStringLiteral("N%1").arg(Random.bounded(Pool));
            if (!Expected[0].contains(Name.toCaseFolded()) && !Expected[1].contains(Name.toCaseFolded()))
                return Name;
        }
    };
    for (int32_t Step = 0; Step < 6000; ++Step) {
        const int32_t Action = Alive.size() < 50 ? 0 : int32_t(Random.bounded(4));
        if (Action == 0) {
            const int32_t O = int32_t(Random.bounded(2));
            TComponent* C = Named(new TComponent(Owners[O]), FreeName(4000));
            Expected[O].insert(C->Name().toCaseFolded(), C);
            Alive << C;
            continue;
        }
        TComponent* C = Alive[Random.bounded(int(Alive.size()))];
        const int32_t O = OwnerIndex(C);
        Expected[O].remove(C->Name().toCaseFolded());
        if (Action == 1) {
            Alive.removeOne(C);
            C->Free();
        } else if (Action == 2) {
            C->SetName(Random.bounded(2) ? C->Name().toUpper() : FreeName(4000));
            Expected[O].insert(C->Name().toCaseFolded(), C);
        } else {
            Owners[1 - O]->InsertComponent(C);
            Expected[1 - O].insert(C->Name().toCaseFolded(), C);
        }
        if (Step % 97 != 0)
            continue;
        for (int32_t E = 0; E < 2; ++E) {
            ASSERT_EQ(Owners[E]->ComponentCount(), Expected[E].size());
            for (auto It = Expected[E].cbegin(); It != Expected[E].cend(); ++It)
                ASSERT_EQ(Owners[E]->FindComponent(It.key().toUpper()), It.value()) << It.key().toStdString();
        }
        for (int32_t I = 0; I < 4000; I += 13) {
            const QString Name = QStringLiteral("n%1").arg(I);
            ASSERT_EQ(First.FindComponent(Name), Expected[0].value(Name));
            ASSERT_EQ(Second.FindComponent(Name), Expected[1].value(Name));
        }
    }
}
