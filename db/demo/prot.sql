-- Demo content of the protocol database: three examinations, one per scoring type, each
-- with items of the four question types.
-- The picture of item 7 in protocol 2 is loaded by the creation tool from pictures/7.png.
-- ProtQuest.Correct: 0 skipped, 1 right, 2 wrong, 3 incomplete.
-- ProtAns.AnsNum: choice - the place the answer was shown at; sequence - the place entered
-- (-1 none); matching - statements their running number, associations the code entered;
-- numeric - 1.

-- 1. By template, four-point mark: 3 of 5 right (share 0.6) gives 3.
insert into Protocol (ProtCode, CurDate, FIO, FirmName, PostName, ProgName, QCardName,
  flQCardSet, TestName, TestType, Correct, Wrong, Missed, Ex, Good, Satisf, Examiner,
  KeepQuest, ShowAnsCnt, TestTime, QuestCnt, Mark, ShowNextDate, NextDate,
  TestBegin, TestEnd, TestInterval)
  values (1, '2024-03-15', 'Иванов Иван Иванович', 'ООО «Ромашка», администрация',
  'Инженер по охране труда', 'Охрана труда для работников офиса', null,
  0, 'Проверка знаний по охране труда', 1, 1, 0, 0, 0.9, 0.75, 0.6,
  'Председатель комиссии: Иванов И. И.' || ascii_char(13) || ascii_char(10) ||
  'Члены комиссии: Петрова М. С., Кузнецова А. В.',
  0, 1, 7, 5, 3, 1, '15.03.2025',
  '2024-03-15 10:00:00', '2024-03-15 10:07:30', '1899-12-30 00:07:30');

insert into ProtTema (ProtCode, TemaCode, TemaLevel, TemaName) values (1, 1, 1, 'Охрана труда');
insert into ProtTema (ProtCode, TemaCode, TemaLevel, TemaName) values (1, 3, 1, 'Электробезопасность');
insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)
  values (1, 1, 1, 1, 1, 'Инструкция по охране труда для работников офиса');
insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)
  values (1, 1, 1, 2, 1, 'Порядок расследования несчастных случаев на производстве');
insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)
  values (1, 3, 1, 1, 1, 'Инструкция по охране труда для работников офиса');

-- Choice, two of three right answers chosen: incomplete.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (1, 2, 1, 1, 1, 1, 1, 'Какие инструктажи по охране труда проводятся на рабочем месте?',
  'ot/instr_ot.htm#p1', '', null, 1, 3, 0, 3, 2, 2);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 2, 1, 3, 'Внеплановый', 1, null, 1, 1, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 2, 1, 1, 'Первичный', 1, null, 2, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 2, 1, 4, 'Вступительный', 0, null, 3, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 2, 1, 2, 'Повторный', 1, null, 4, 1, 1, 1, 0, 0, 0);

-- Numeric, exact value entered: right.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (1, 3, 1, 1, 1, 1, 1,
  'Какова нормальная продолжительность рабочего времени в неделю (в часах)?',
  'ot/instr_ot.htm#p2', '', null, 4, 1, 0, 1, 1, 1);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 3, 1, 1, null, 0, null, 1, 1, 1, 1, 40, 40, 0);

-- Sequence with two steps exchanged: wrong.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (1, 5, 1, 1, 1, 2, 1,
  'Произошёл несчастный случай на производстве.' || ascii_char(13) || ascii_char(10) ||
  'Установите правильную последовательность действий.', 'ot/rassl.htm#p1', '', null,
  2, 2, 0, 4, 4, 2);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 5, 1, 1, 'Организовать первую помощь пострадавшему и при необходимости вызвать скорую помощь',
  0, null, 1, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 5, 1, 3, 'Сохранить до начала расследования обстановку на месте происшествия',
  0, null, 2, 1, 1, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 5, 1, 2, 'Сообщить о происшедшем непосредственному руководителю',
  0, null, 3, 1, 1, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 5, 1, 4, 'Принять участие в расследовании несчастного случая',
  0, null, 4, 1, 1, 1, 0, 0, 0);

-- Matching, both associations right: right.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (1, 6, 1, 1, 1, 2, 1,
  'Установите соответствие между видом несчастного случая и сроком его расследования',
  'ot/rassl.htm#p2', '', null, 3, 1, 0, 2, 2, 2);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 6, 1, 1, 'Лёгкий несчастный случай', 1, 1, 1, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 6, 1, 2, 'Тяжёлый несчастный случай', 2, 1, 2, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 6, 1, 3, 'В течение 15 календарных дней', 2, 2, 2, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 6, 1, 4, 'В течение 3 календарных дней', 1, 2, 1, 1, 1, 1, 0, 0, 0);

-- Choice, the one right answer chosen: right.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (1, 15, 1, 3, 1, 1, 1,
  'Что должен сделать работник, обнаружив неисправность электроприбора?',
  'ot/instr_ot.htm#p3', '', null, 1, 1, 0, 1, 1, 1);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 15, 1, 2, 'Самостоятельно разобрать и отремонтировать прибор', 0, null, 1, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 15, 1, 1, 'Прекратить работу с прибором и сообщить руководителю', 1, null, 2, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (1, 15, 1, 3, 'Продолжить работу до конца смены', 0, null, 3, 0, 0, 0, 0, 0, 0);

-- 2. By ticket, sum of points for right answers (2 per right answer, 1 for an incomplete
-- one in proportion): 2 + 0 + 1 * 1 / 2 = 2.5.
insert into Protocol (ProtCode, CurDate, FIO, FirmName, PostName, ProgName, QCardName,
  flQCardSet, TestName, TestType, Correct, Wrong, Missed, Ex, Good, Satisf, Examiner,
  KeepQuest, ShowAnsCnt, TestTime, QuestCnt, Mark, ShowNextDate, NextDate,
  TestBegin, TestEnd, TestInterval)
  values (2, '2024-04-02', 'Сидоров Пётр Алексеевич', 'Производственный цех № 1',
  'Электромонтёр', 'Пожарно-технический минимум', 'Билеты по пожарной безопасности. Билет № 1',
  1, 'Пожарно-технический минимум', 2, 2, 0, 1, 0.9, 0.75, 0.5,
  'Ответственный за пожарную безопасность: Кузнецова А. В.',
  1, 0, 4, 3, 2.5, 0, '',
  '2024-04-02 14:30:00', '2024-04-02 14:34:12', '1899-12-30 00:04:12');

insert into ProtTema (ProtCode, TemaCode, TemaLevel, TemaName) values (2, 2, 1, 'Пожарная безопасность');
insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)
  values (2, 2, 1, 3, 1, 'Правила противопожарного режима');
insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)
  values (2, 2, 1, 4, 1, 'Действия при пожаре');

-- Choice with a picture: right.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (2, 7, 1, 2, 1, 3, 1,
  'Что обозначает знак пожарной безопасности, показанный на рисунке?', 'pb/pravila_pb.htm#p2',
  '.png', 'Знак пожарной безопасности', 1, 1, 2, 1, 1, 1);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 7, 1, 2, 'Пожарный кран', 0, null, 1, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 7, 1, 1, 'Место размещения огнетушителя', 1, null, 2, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 7, 1, 3, 'Запасный выход', 0, null, 3, 0, 0, 0, 0, 0, 0);

-- Numeric, 300 entered for 233 +/- 10: wrong.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (2, 8, 1, 2, 1, 3, 1,
  'При какой температуре (°C) воспламеняется бумага? Ответ засчитывается с точностью до 10 °C.',
  'pb/pravila_pb.htm#p3', '', null, 4, 2, 0, 1, 1, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 8, 1, 1, null, 0, null, 1, 1, 1, 0, 233, 300, 10);

-- Choice, one of two right answers chosen: incomplete.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (2, 10, 1, 2, 1, 4, 1,
  'По каким номерам можно вызвать пожарную охрану с мобильного телефона?',
  'pb/instr_pb.htm#p2', '', null, 1, 3, 0.5, 2, 1, 1);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 10, 1, 4, '104', 0, null, 1, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 10, 1, 1, '101', 1, null, 2, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 10, 1, 3, '103', 0, null, 3, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (2, 10, 1, 2, '112', 1, null, 4, 1, 0, 0, 0, 0, 0);

-- 3. Free format, sum of points and penalties (+1 right, -1 wrong, 0 skipped):
-- 1 - 1 + 1 + 0 = 1. The examinee has neither department nor post.
insert into Protocol (ProtCode, CurDate, FIO, FirmName, PostName, ProgName, QCardName,
  flQCardSet, TestName, TestType, Correct, Wrong, Missed, Ex, Good, Satisf, Examiner,
  KeepQuest, ShowAnsCnt, TestTime, QuestCnt, Mark, ShowNextDate, NextDate,
  TestBegin, TestEnd, TestInterval)
  values (3, '2024-05-20', 'Смирнов Алексей Николаевич', '', '',
  'Пожарно-технический минимум', null,
  0, 'Самоконтроль (баллы и штрафы)', 3, 1, -1, 0, 0.9, 0.75, 0.5,
  'Самоконтроль без комиссии',
  0, 1, 9, 4, 1, 1, '20.11.2024',
  '2024-05-20 09:15:00', '2024-05-20 09:24:45', '1899-12-30 00:09:45');

insert into ProtTema (ProtCode, TemaCode, TemaLevel, TemaName) values (3, 2, 1, 'Пожарная безопасность');
insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)
  values (3, 2, 1, 3, 1, 'Правила противопожарного режима');
insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)
  values (3, 2, 1, 4, 1, 'Действия при пожаре');

-- Sequence in the right order: right.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (3, 9, 1, 2, 1, 4, 1,
  'Установите порядок действий работника, обнаружившего пожар', 'pb/instr_pb.htm#p2', '', null,
  2, 1, 1, 4, 4, 4);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 9, 1, 3, 'Принять меры по эвакуации людей', 0, null, 3, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 9, 1, 1, 'Сообщить о пожаре в пожарную охрану по телефону 101 или 112', 0, null, 1, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 9, 1, 4, 'Приступить к тушению пожара первичными средствами, если это безопасно', 0, null, 4, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 9, 1, 2, 'Оповестить людей и сообщить о пожаре руководителю', 0, null, 2, 1, 1, 1, 0, 0, 0);

-- Matching with one of three associations right: wrong.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (3, 11, 1, 2, 1, 3, 1,
  'Установите соответствие между классом пожара и горящим веществом', 'pb/pravila_pb.htm#p4',
  '', null, 3, 2, -1, 3, 3, 1);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 11, 1, 1, 'Класс A', 1, 1, 1, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 11, 1, 2, 'Класс B', 2, 1, 2, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 11, 1, 3, 'Класс E', 3, 1, 3, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 11, 1, 4, 'Горючие жидкости', 2, 2, 2, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 11, 1, 5, 'Электроустановки под напряжением', 3, 2, 1, 1, 1, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 11, 1, 6, 'Твёрдые горючие вещества', 1, 2, 3, 1, 1, 0, 0, 0, 0);

-- Choice, both right answers chosen: right.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (3, 10, 1, 2, 1, 4, 1,
  'По каким номерам можно вызвать пожарную охрану с мобильного телефона?',
  'pb/instr_pb.htm#p2', '', null, 1, 1, 1, 2, 2, 2);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 10, 1, 2, '112', 1, null, 1, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 10, 1, 3, '103', 0, null, 2, 0, 0, 0, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 10, 1, 1, '101', 1, null, 3, 1, 1, 1, 0, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 10, 1, 4, '104', 0, null, 4, 0, 0, 0, 0, 0, 0);

-- Numeric, not answered: skipped.
insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,
  DocLevel, QuestText, HelpFile, PictFile, PictComment, QuestType, Correct, Ball, CorrAnsCnt,
  SelAnsCnt, SelCorrAnsCnt)
  values (3, 8, 1, 2, 1, 3, 1,
  'При какой температуре (°C) воспламеняется бумага? Ответ засчитывается с точностью до 10 °C.',
  'pb/pravila_pb.htm#p3', '', null, 4, 0, 0, 1, 0, 0);
insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,
  AnsNum, flCorrAns, flSelAns, flSelCorrAns, AnsNumEtalon, AnsNumSet, AnsNumPrec)
  values (3, 8, 1, 1, null, 0, null, 1, 1, 0, 0, 233, 0, 10);

set generator GN_PROTCODE to 3;
