#pragma once
// The subject's personal data. While the dialog is open its controls are the
// live personal data of the Own examination; every close copies them into
// the record.
#include "record/personal_data.h"

#include <QDialog>

struct ArchiveContent;
enum class ExamSlot : int;
class ProgramState;
class PickListCombo;
struct PickList;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Form name (objectName): "SzemAd".
class PersonalDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit PersonalDataDialog(ProgramState& state);
    ~PersonalDataDialog() override;

    // The slot reset of "Új vizsgálat" empties the controls.
    void resetFields();
    // The live texts of the name and topic fields.
    QString nameText() const;
    QString topicText() const;

    // The dialog's controls as one value: the live personal data while the
    // dialog is open, read and written by the archive. The sex is Male when
    // "férfi" is selected, Female when "nő" is, Neither when none is.
    PersonalData fields() const;
    void setFields(const PersonalData& fields);
    // The close step: copies every control into the record.
    void copyToRecord();
    // The date picker writes the chosen date here.
    void setExamDateText(const QString& text);

    static QString mandatoryMessage() { return QStringLiteral("Adja meg a személy nevét és a vizsgálat tárgyát!"); }

public slots:
    void buildForm();
    void onExaminerListOpened();
    void onEducationListOpened();
    void onTopicListOpened();
    void onEditExaminerList();
    void onEditEducationList();
    void onEditTopicList();
    void onExamDateClicked();
    void onExamDateDoubleClicked();
    void onOkClicked();
    void onClosed();
    // Escape and the window manager's close do nothing: only "Rendben"
    // leaves the dialog, with the name and the topic filled.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts what the controls show into the state (dialogPersonal).
    void publishShown();
    // An archive file read into the Own slot fills the controls.
    void showLoadedArchive(ExamSlot slot, const QString& path, const ArchiveContent& content);
    void fillFromPickList(PickListCombo* box, const PickList& list);
    void editPickList(const PickList& list);
    void setSex(Sex sex);

    ProgramState& m_state;
    bool m_skipRelease = false; // the release that ends a double click
    PersonalData m_shownAtOpen; // what the controls held when it opened

    QLineEdit* m_code = nullptr; // Edit4: "a VSZ. kódja:", upper case as typed
    QLineEdit* m_name = nullptr; // Edit1: "A Vsz. neve", mandatory
    QRadioButton* m_male = nullptr; // RadioButton1: "férfi"
    QRadioButton* m_female = nullptr; // RadioButton2: "nő"
    QLineEdit* m_birthDate = nullptr; // Edit2: "Szül. ideje."
    QLineEdit* m_examDate = nullptr; // Edit3: "A vizsg. időpontja", opens the date picker
    PickListCombo* m_examiner = nullptr; // ComboBox1: "Vizsgálatvezető", from vv.txt
    PickListCombo* m_education = nullptr; // ComboBox2: "Isk. végzettsége", from isk.txt
    PickListCombo* m_topic = nullptr; // ComboBox3: "A vizsgálat tárgya", from targy.txt, mandatory
    QPushButton* m_editExaminersButton = nullptr; // Button1: "Lista módosítása" of the examiners
    QPushButton* m_editEducationButton = nullptr; // Button2: "Lista módosítása" of the education levels
    QPushButton* m_editTopicsButton = nullptr; // Button3: "Lista módosítása" of the topics
    QPushButton* m_okButton = nullptr; // BitBtn1: "Rendben"
};
