#include "subject/personal_data_dialog.h"

#include "common/form_colours.h"
#include "common/accessible_names.h"
#include "common/form_controls.h"
#include "common/reported.h"
#include "common/platform.h"
#include "state/program_state.h"
#include "record/archive_format.h"
#include "subject/pick_list.h"
#include "subject/pick_list_combo.h"
#include "subject/text_validators.h"

#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <memory>
#include <utility>

namespace {

const QString ChooseFromList = QStringLiteral("válasszon a listából");

// Field column and sizes of the dialog.
constexpr int FieldX = 160;
constexpr int FieldHeight = 23;
constexpr int ShortField = 129;
constexpr int LongField = 217;

// A field's label, in the label column beside a field at `y`.
QLabel* addRowLabel(QWidget* parent, const char* name, const QString& caption, int y)
{
    return addLabel(parent, name, caption, QRect(16, y + 3, 136, 17));
}

// The yellow frame that marks a mandatory field; made before the field so
// that it lies behind it.
void addMandatoryFrame(QWidget* parent, const char* name, const QRect& field)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setStyleSheet(QStringLiteral("background-color: yellow;"));
    frame->setGeometry(field.adjusted(-3, -3, 3, 3));
}

// What the yellow frame tells the eye, said to a listener.
void sayMandatory(QWidget* field)
{
    field->setAccessibleDescription(QStringLiteral("kötelező kitölteni"));
}

QLineEdit* addEdit(QWidget* parent, const char* name, const QRect& geometry, QValidator* validator)
{
    QLineEdit* edit = addField(parent, name, geometry);
    edit->setValidator(validator);
    return edit;
}

// Text from a file goes in as it stands: the validators shape what is typed
// and pasted (the code's upper case, a paste's line ends and tabs).
void setTextAsIs(QLineEdit* edit, const QString& text)
{
    const QValidator* typing = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(typing);
}

// A paste or a drop (more than one character put in at once) shaped by
// `shape`; what is typed goes in as it is. Text set by the program is no
// edit and stays as it is.
void shapePastes(QLineEdit* edit, QString (*shape)(const QString&))
{
    struct Texts {
        QString previous, current;
    };
    auto texts = std::make_shared<Texts>(Texts { QString(), edit->text() });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [texts](const QString& text) {
        texts->previous = std::exchange(texts->current, text);
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, texts, shape](const QString& text) {
        // Whichever of the two signals came first, the text before the edit.
        const QString& before = texts->current == text ? texts->previous : texts->current;
        qsizetype from = 0;
        const QString put = insertedSpan(before, text, from);
        const QString shaped = shape(put);
        if (put.size() < 2 || shaped == put)
            return;
        edit->setText(text.left(from) + shaped + text.mid(from + put.size()));
        edit->setCursorPosition(int(from + shaped.size()));
    });
}

} // namespace

PersonalDataDialog::PersonalDataDialog(ProgramState& state)
    : m_program(state)
{
    setObjectName(QStringLiteral("SzemAd"));
    keepFormColours(this);
    setWindowTitle(QStringLiteral("ORMIX személyi adatok"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(520, 352);

    auto* lineText = new FileLineValidator(this);
    auto* codeText = new SubjectCodeValidator(this);
    // A paste that loses what Windows-1250 cannot hold is heard, not only
    // seen as shorter; it still goes in.
    for (Windows1250Validator* validator : std::initializer_list<Windows1250Validator*> { lineText, codeText })
        validator->setLostHandler([this] { m_program.platform().beep(); });

    // Every label carries an access letter of its own and leads to its field.
    QLabel* codeLabel = addRowLabel(this, "Label4", QStringLiteral("a VSZ. &kódja:"), 16);
    Edit4 = addEdit(this, "Edit4", QRect(FieldX, 16, ShortField, FieldHeight), codeText);
    linkLabel(codeLabel, Edit4);

    QLabel* nameLabel = addRowLabel(this, "Label1", QStringLiteral("A Vsz. &neve"), 52);
    const QRect nameRect(FieldX, 52, LongField, FieldHeight);
    addMandatoryFrame(this, "Shape1", nameRect);
    Edit1 = addEdit(this, "Edit1", nameRect, lineText);
    linkLabel(nameLabel, Edit1);
    sayMandatory(Edit1);

    addRowLabel(this, "Label7", QStringLiteral("Neme"), 88);
    RadioButton1 = new QRadioButton(QStringLiteral("&férfi"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(FieldX, 89, 70, 20);
    RadioButton2 = new QRadioButton(QStringLiteral("nő"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(FieldX + 80, 89, 70, 20);
    RadioButton1->setChecked(true);

    QLabel* birthLabel = addRowLabel(this, "Label2", QStringLiteral("&Szül. ideje."), 124);
    Edit2 = addEdit(this, "Edit2", QRect(FieldX, 124, ShortField, FieldHeight), lineText);
    linkLabel(birthLabel, Edit2);

    QLabel* dateLabel = addRowLabel(this, "Label3", QStringLiteral("A vizsg. &időpontja"), 160);
    Edit3 = addEdit(this, "Edit3", QRect(FieldX, 160, ShortField, FieldHeight), lineText);
    linkLabel(dateLabel, Edit3);
    Edit3->setAccessibleDescription(QStringLiteral("naptár: Alt+Le vagy F4"));
    Edit3->installEventFilter(this);

    struct ListRow {
        const char* label;
        const char* caption;
        const char* box;
        const char* button;
        PickListCombo*& combo;
        QPushButton*& edit;
        void (PersonalDataDialog::*dropDown)();
        void (PersonalDataDialog::*click)();
    };
    const ListRow rows[] = {
        { "Label5", "&Vizsgálatvezető", "ComboBox1", "Button1", ComboBox1, Button1, &PersonalDataDialog::ComboBox1DropDown,
          &PersonalDataDialog::Button1Click },
        { "Label6", "Isk. vé&gzettsége", "ComboBox2", "Button2", ComboBox2, Button2, &PersonalDataDialog::ComboBox2DropDown,
          &PersonalDataDialog::Button2Click },
        { "Label8", "A vizsgálat &tárgya", "ComboBox3", "Button3", ComboBox3, Button3, &PersonalDataDialog::ComboBox3DropDown,
          &PersonalDataDialog::Button3Click },
    };
    int y = 196;
    for (const ListRow& row : rows) {
        QLabel* rowLabel = addRowLabel(this, row.label, QString::fromUtf8(row.caption), y);
        const QRect boxRect(FieldX, y, LongField, FieldHeight);
        if (&row.combo == &ComboBox3)
            addMandatoryFrame(this, "Shape2", boxRect);
        row.combo = new PickListCombo(this);
        row.combo->setObjectName(QLatin1String(row.box));
        row.combo->setGeometry(boxRect);
        row.combo->setValidator(lineText);
        row.combo->setDropDownHandler([this, handler = row.dropDown] { (this->*handler)(); });
        row.edit = new QPushButton(QStringLiteral("Lista módosítása"), this);
        row.edit->setObjectName(QLatin1String(row.button));
        row.edit->setAutoDefault(false);
        row.edit->setGeometry(392, y - 1, 112, 25);
        linkLabel(rowLabel, row.combo);
        // The field inside the list carries the list's name too, for a
        // screen reader that reaches the field itself.
        nameControl(row.combo->lineEdit(), row.combo->accessibleName());
        if (&row.combo == &ComboBox3) {
            sayMandatory(row.combo);
            sayMandatory(row.combo->lineEdit());
        }
        // The three buttons read alike; each is said with its list's name.
        nameControl(row.edit, pickLists()[std::size_t(&row - rows)].editorTitle);
        connectReported(row.edit, &QPushButton::clicked, this, row.click);
        y += 36;
    }
    ComboBox1->setEditText(ChooseFromList);
    ComboBox2->setEditText(ChooseFromList);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    strip->setGeometry(0, 304, 520, 48);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Rendben"), strip);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(210, 10, 100, 28);
    BitBtn1->setDefault(true);
    connectReported(BitBtn1, &QPushButton::clicked, this, &PersonalDataDialog::BitBtn1Click);

    connectReported(&m_program, &ProgramState::slotReset, this, [this](ExamSlot slot) {
        if (slot == ExamSlot::Own)
            resetFields();
    });
    connectReported(&m_program, &ProgramState::slotLoaded, this, &PersonalDataDialog::showLoadedArchive);
    connectReported(&m_program, &ProgramState::examDatePicked, this, &PersonalDataDialog::setExamDateText);
    // What it shows is known to the others as it changes.
    for (QLineEdit* edit : { Edit4, Edit1, Edit2, Edit3 })
        connect(edit, &QLineEdit::textChanged, this, &PersonalDataDialog::publishShown);
    // A code becomes a file name: a pasted one has no blanks at its ends
    // and no runs of them inside.
    shapePastes(Edit4, pastedCode);
    for (QLineEdit* edit : { Edit1, Edit2, Edit3, ComboBox1->lineEdit(), ComboBox2->lineEdit(), ComboBox3->lineEdit() })
        shapePastes(edit, pastedText);
    for (PickListCombo* box : { ComboBox1, ComboBox2, ComboBox3 })
    {
        connect(box, &QComboBox::currentTextChanged, this, &PersonalDataDialog::publishShown);
        connect(box, &QComboBox::editTextChanged, this, &PersonalDataDialog::publishShown);
    }
    for (QRadioButton* button : { RadioButton1, RadioButton2 })
        connect(button, &QRadioButton::toggled, this, &PersonalDataDialog::publishShown);
    publishShown();

    FormCreate();
}

PersonalDataDialog::~PersonalDataDialog() = default;

void PersonalDataDialog::FormCreate()
{
    m_program.setRecordedSex(Sex::Male);
}

void PersonalDataDialog::resetFields()
{
    for (QLineEdit* edit : { Edit4, Edit1, Edit2, Edit3 })
        edit->clear();
    for (PickListCombo* box : { ComboBox1, ComboBox2, ComboBox3 }) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    setSex(Sex::Male);
}

QString PersonalDataDialog::nameText() const
{
    return Edit1->text();
}

QString PersonalDataDialog::topicText() const
{
    return ComboBox3->currentText();
}

PersonalData PersonalDataDialog::fields() const
{
    PersonalData f;
    f.code = Edit4->text();
    f.name = Edit1->text();
    f.birthDate = Edit2->text();
    f.examDate = Edit3->text();
    f.examiner = ComboBox1->currentText();
    f.education = ComboBox2->currentText();
    f.topic = ComboBox3->currentText();
    f.sex = RadioButton1->isChecked() ? Sex::Male : RadioButton2->isChecked() ? Sex::Female : Sex::Neither;
    return f;
}

void PersonalDataDialog::setFields(const PersonalData& f)
{
    // A code taken from an archive file name stays as the name spells it, so
    // saving proposes that file's own names; only typing turns it upper case.
    setTextAsIs(Edit4, f.code);
    setTextAsIs(Edit1, f.name);
    setTextAsIs(Edit2, f.birthDate);
    setTextAsIs(Edit3, f.examDate);
    setTextAsIs(ComboBox1->lineEdit(), f.examiner);
    setTextAsIs(ComboBox2->lineEdit(), f.education);
    setTextAsIs(ComboBox3->lineEdit(), f.topic);
    setSex(f.sex);
}

void PersonalDataDialog::showLoadedArchive(ExamSlot slot, const QString& path, const ArchiveContent& content)
{
    if (slot != ExamSlot::Own)
        return;
    // The file's name is the only source of the subject's code (the
    // recovery file carries it inside).
    PersonalData f = content.personal;
    f.code = content.code.value_or(archiveCode(path));
    setFields(f);
}

void PersonalDataDialog::setSex(Sex sex)
{
    // Exclusive buttons cannot both be off; a value may say neither.
    for (QRadioButton* button : { RadioButton1, RadioButton2 })
        button->setAutoExclusive(false);
    RadioButton1->setChecked(sex == Sex::Male);
    RadioButton2->setChecked(sex == Sex::Female);
    for (QRadioButton* button : { RadioButton1, RadioButton2 })
        button->setAutoExclusive(true);
}

void PersonalDataDialog::setExamDateText(const QString& text)
{
    Edit3->setText(text);
}

void PersonalDataDialog::copyToRecord()
{
    PersonalData f = fields();
    // The record knows "férfi" or not.
    if (f.sex == Sex::Neither)
        f.sex = Sex::Female;
    // Data typed while it was open is in no archive file yet.
    m_program.setRecordedPersonal(f, fields() != m_shownAtOpen);
}

void PersonalDataDialog::publishShown()
{
    m_program.setDialogPersonal(fields());
}

void PersonalDataDialog::fillFromPickList(PickListCombo* box, const PickList& list)
{
    box->replaceEntries(readPickList(m_program.paths().file(list.fileName)));
}

void PersonalDataDialog::ComboBox1DropDown()
{
    fillFromPickList(ComboBox1, pickLists()[0]);
}

void PersonalDataDialog::ComboBox2DropDown()
{
    fillFromPickList(ComboBox2, pickLists()[1]);
}

void PersonalDataDialog::ComboBox3DropDown()
{
    fillFromPickList(ComboBox3, pickLists()[2]);
}

void PersonalDataDialog::editPickList(const PickList& list)
{
    m_program.requests().editPickList(list.mode);
}

void PersonalDataDialog::Button1Click()
{
    editPickList(pickLists()[0]);
}

void PersonalDataDialog::Button2Click()
{
    editPickList(pickLists()[1]);
}

void PersonalDataDialog::Button3Click()
{
    editPickList(pickLists()[2]);
}

void PersonalDataDialog::Edit3Click()
{
    if (Edit3->text().isEmpty())
        m_program.requests().showDatePicker();
}

void PersonalDataDialog::Edit3DblClick()
{
    m_program.requests().showDatePicker();
}

bool PersonalDataDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == Edit3 && type == QEvent::KeyPress) {
        // The date picker opens from the keyboard as a drop-down list does.
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Down && mods == Qt::AltModifier) || (key->key() == Qt::Key_F4 && mods == 0)) {
            reported([this] { m_program.requests().showDatePicker(); });
            return true;
        }
    }
    if (watched == Edit3
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            m_skipRelease = false;
        } else if (type == QEvent::MouseButtonDblClick) {
            m_skipRelease = true;
            reported([this] { Edit3DblClick(); });
        } else if (m_skipRelease) {
            m_skipRelease = false;
        } else if (Edit3->rect().contains(mouse->position().toPoint())) {
            reported([this] { Edit3Click(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PersonalDataDialog::BitBtn1Click()
{
    if (Edit1->text().isEmpty() || ComboBox3->currentText().isEmpty()) {
        m_program.platform().showMessage(this, programTitle(), mandatoryMessage());
        return;
    }
    accept();
}

void PersonalDataDialog::reject()
{
}

void PersonalDataDialog::FormClose()
{
    copyToRecord();
    m_program.progress().personalDataClosed();
}

void PersonalDataDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        m_shownAtOpen = fields();
    QDialog::showEvent(event);
}

void PersonalDataDialog::hideEvent(QHideEvent* event)
{
    // Every close, whatever caused it; minimising is no close.
    if (!event->spontaneous())
        reported([this] { FormClose(); });
    QDialog::hideEvent(event);
}
