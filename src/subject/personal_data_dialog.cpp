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
    : m_state(state)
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
        validator->setLostHandler([this] { m_state.platform().beep(); });

    // Every label carries an access letter of its own and leads to its field.
    QLabel* codeLabel = addRowLabel(this, "Label4", QStringLiteral("a VSZ. &kódja:"), 16);
    m_code = addEdit(this, "Edit4", QRect(FieldX, 16, ShortField, FieldHeight), codeText);
    linkLabel(codeLabel, m_code);

    QLabel* nameLabel = addRowLabel(this, "Label1", QStringLiteral("A Vsz. &neve"), 52);
    const QRect nameRect(FieldX, 52, LongField, FieldHeight);
    addMandatoryFrame(this, "Shape1", nameRect);
    m_name = addEdit(this, "Edit1", nameRect, lineText);
    linkLabel(nameLabel, m_name);
    sayMandatory(m_name);

    addRowLabel(this, "Label7", QStringLiteral("Neme"), 88);
    m_male = new QRadioButton(QStringLiteral("&férfi"), this);
    m_male->setObjectName(QStringLiteral("RadioButton1"));
    m_male->setGeometry(FieldX, 89, 70, 20);
    m_female = new QRadioButton(QStringLiteral("nő"), this);
    m_female->setObjectName(QStringLiteral("RadioButton2"));
    m_female->setGeometry(FieldX + 80, 89, 70, 20);
    m_male->setChecked(true);

    QLabel* birthLabel = addRowLabel(this, "Label2", QStringLiteral("&Szül. ideje."), 124);
    m_birthDate = addEdit(this, "Edit2", QRect(FieldX, 124, ShortField, FieldHeight), lineText);
    linkLabel(birthLabel, m_birthDate);

    QLabel* dateLabel = addRowLabel(this, "Label3", QStringLiteral("A vizsg. &időpontja"), 160);
    m_examDate = addEdit(this, "Edit3", QRect(FieldX, 160, ShortField, FieldHeight), lineText);
    linkLabel(dateLabel, m_examDate);
    m_examDate->setAccessibleDescription(QStringLiteral("naptár: Alt+Le vagy F4"));
    m_examDate->installEventFilter(this);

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
        { "Label5", "&Vizsgálatvezető", "ComboBox1", "Button1", m_examiner, m_editExaminersButton, &PersonalDataDialog::onExaminerListOpened,
          &PersonalDataDialog::onEditExaminerList },
        { "Label6", "Isk. vé&gzettsége", "ComboBox2", "Button2", m_education, m_editEducationButton, &PersonalDataDialog::onEducationListOpened,
          &PersonalDataDialog::onEditEducationList },
        { "Label8", "A vizsgálat &tárgya", "ComboBox3", "Button3", m_topic, m_editTopicsButton, &PersonalDataDialog::onTopicListOpened,
          &PersonalDataDialog::onEditTopicList },
    };
    int y = 196;
    for (const ListRow& row : rows) {
        QLabel* rowLabel = addRowLabel(this, row.label, QString::fromUtf8(row.caption), y);
        const QRect boxRect(FieldX, y, LongField, FieldHeight);
        if (&row.combo == &m_topic)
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
        if (&row.combo == &m_topic) {
            sayMandatory(row.combo);
            sayMandatory(row.combo->lineEdit());
        }
        // The three buttons read alike; each is said with its list's name.
        nameControl(row.edit, pickLists()[std::size_t(&row - rows)].editorTitle);
        connectReported(row.edit, &QPushButton::clicked, this, row.click);
        y += 36;
    }
    m_examiner->setEditText(ChooseFromList);
    m_education->setEditText(ChooseFromList);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    strip->setGeometry(0, 304, 520, 48);
    m_okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Rendben"), strip);
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
    m_okButton->setGeometry(210, 10, 100, 28);
    m_okButton->setDefault(true);
    connectReported(m_okButton, &QPushButton::clicked, this, &PersonalDataDialog::onOkClicked);

    connectReported(&m_state, &ProgramState::slotReset, this, [this](ExamSlot slot) {
        if (slot == ExamSlot::Own)
            resetFields();
    });
    connectReported(&m_state, &ProgramState::slotLoaded, this, &PersonalDataDialog::showLoadedArchive);
    connectReported(&m_state, &ProgramState::examDatePicked, this, &PersonalDataDialog::setExamDateText);
    // What it shows is known to the others as it changes.
    for (QLineEdit* edit : { m_code, m_name, m_birthDate, m_examDate })
        connect(edit, &QLineEdit::textChanged, this, &PersonalDataDialog::publishShown);
    // A code becomes a file name: a pasted one has no blanks at its ends
    // and no runs of them inside.
    shapePastes(m_code, pastedCode);
    for (QLineEdit* edit : { m_name, m_birthDate, m_examDate, m_examiner->lineEdit(), m_education->lineEdit(), m_topic->lineEdit() })
        shapePastes(edit, pastedText);
    for (PickListCombo* box : { m_examiner, m_education, m_topic })
    {
        connect(box, &QComboBox::currentTextChanged, this, &PersonalDataDialog::publishShown);
        connect(box, &QComboBox::editTextChanged, this, &PersonalDataDialog::publishShown);
    }
    for (QRadioButton* button : { m_male, m_female })
        connect(button, &QRadioButton::toggled, this, &PersonalDataDialog::publishShown);
    publishShown();

    buildForm();
}

PersonalDataDialog::~PersonalDataDialog() = default;

void PersonalDataDialog::buildForm()
{
    m_state.setRecordedSex(Sex::Male);
}

void PersonalDataDialog::resetFields()
{
    for (QLineEdit* edit : { m_code, m_name, m_birthDate, m_examDate })
        edit->clear();
    for (PickListCombo* box : { m_examiner, m_education, m_topic }) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    setSex(Sex::Male);
}

QString PersonalDataDialog::nameText() const
{
    return m_name->text();
}

QString PersonalDataDialog::topicText() const
{
    return m_topic->currentText();
}

PersonalData PersonalDataDialog::fields() const
{
    PersonalData f;
    f.code = m_code->text();
    f.name = m_name->text();
    f.birthDate = m_birthDate->text();
    f.examDate = m_examDate->text();
    f.examiner = m_examiner->currentText();
    f.education = m_education->currentText();
    f.topic = m_topic->currentText();
    f.sex = m_male->isChecked() ? Sex::Male : m_female->isChecked() ? Sex::Female : Sex::Neither;
    return f;
}

void PersonalDataDialog::setFields(const PersonalData& f)
{
    // A code taken from an archive file name stays as the name spells it, so
    // saving proposes that file's own names; only typing turns it upper case.
    setTextAsIs(m_code, f.code);
    setTextAsIs(m_name, f.name);
    setTextAsIs(m_birthDate, f.birthDate);
    setTextAsIs(m_examDate, f.examDate);
    setTextAsIs(m_examiner->lineEdit(), f.examiner);
    setTextAsIs(m_education->lineEdit(), f.education);
    setTextAsIs(m_topic->lineEdit(), f.topic);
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
    for (QRadioButton* button : { m_male, m_female })
        button->setAutoExclusive(false);
    m_male->setChecked(sex == Sex::Male);
    m_female->setChecked(sex == Sex::Female);
    for (QRadioButton* button : { m_male, m_female })
        button->setAutoExclusive(true);
}

void PersonalDataDialog::setExamDateText(const QString& text)
{
    m_examDate->setText(text);
}

void PersonalDataDialog::copyToRecord()
{
    PersonalData f = fields();
    // The record knows "férfi" or not.
    if (f.sex == Sex::Neither)
        f.sex = Sex::Female;
    // Data typed while it was open is in no archive file yet.
    m_state.setRecordedPersonal(f, fields() != m_shownAtOpen);
}

void PersonalDataDialog::publishShown()
{
    m_state.setDialogPersonal(fields());
}

void PersonalDataDialog::fillFromPickList(PickListCombo* box, const PickList& list)
{
    box->replaceEntries(readPickList(m_state.paths().file(list.fileName)));
}

void PersonalDataDialog::onExaminerListOpened()
{
    fillFromPickList(m_examiner, pickLists()[0]);
}

void PersonalDataDialog::onEducationListOpened()
{
    fillFromPickList(m_education, pickLists()[1]);
}

void PersonalDataDialog::onTopicListOpened()
{
    fillFromPickList(m_topic, pickLists()[2]);
}

void PersonalDataDialog::editPickList(const PickList& list)
{
    m_state.requests().editPickList(list.mode);
}

void PersonalDataDialog::onEditExaminerList()
{
    editPickList(pickLists()[0]);
}

void PersonalDataDialog::onEditEducationList()
{
    editPickList(pickLists()[1]);
}

void PersonalDataDialog::onEditTopicList()
{
    editPickList(pickLists()[2]);
}

void PersonalDataDialog::onExamDateClicked()
{
    if (m_examDate->text().isEmpty())
        m_state.requests().showDatePicker();
}

void PersonalDataDialog::onExamDateDoubleClicked()
{
    m_state.requests().showDatePicker();
}

bool PersonalDataDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_examDate && type == QEvent::KeyPress) {
        // The date picker opens from the keyboard as a drop-down list does.
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Down && mods == Qt::AltModifier) || (key->key() == Qt::Key_F4 && mods == 0)) {
            reported([this] { m_state.requests().showDatePicker(); });
            return true;
        }
    }
    if (watched == m_examDate
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress) {
            m_skipRelease = false;
        } else if (type == QEvent::MouseButtonDblClick) {
            m_skipRelease = true;
            reported([this] { onExamDateDoubleClicked(); });
        } else if (m_skipRelease) {
            m_skipRelease = false;
        } else if (m_examDate->rect().contains(mouse->position().toPoint())) {
            reported([this] { onExamDateClicked(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PersonalDataDialog::onOkClicked()
{
    if (m_name->text().isEmpty() || m_topic->currentText().isEmpty()) {
        m_state.platform().showMessage(this, programTitle(), mandatoryMessage());
        return;
    }
    accept();
}

void PersonalDataDialog::reject()
{
}

void PersonalDataDialog::onClosed()
{
    copyToRecord();
    m_state.progress().personalDataClosed();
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
        reported([this] { onClosed(); });
    QDialog::hideEvent(event);
}
